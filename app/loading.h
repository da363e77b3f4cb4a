// The loading screen and the loading of the common pictures and sounds.
#pragma once

void LoadCommonSounds();            // batch "LOADING"
void LoadCommonImagesA();           // batch "LOADING." (boss music first)
void LoadCommonImagesB();           // batch "LOADING.."
void LoadCommonImagesC();           // batch "LOADING..."
int LoadingLogoOpacity(int pass);  // 0 or below: the logo is not drawn
// The loading screen: the maker's logo fades in, the 128th pass loads
// everything (showing each batch's still frame), then the logo fades out;
// 256 passes, the last not shown.
void BeginLoadingScreen();
bool UpdateLoadingScreen();  // false on the last pass
void DrawLoadingScreen();
