// The loading screen and the loading of the common pictures and sounds.
#pragma once

void LoadCommonSounds();            // batch "LOADING"
void LoadCommonImagesA();           // batch "LOADING." (boss music first)
void LoadCommonImagesB();           // batch "LOADING.."
void LoadCommonImagesC();           // batch "LOADING..."
int LoadingLogoOpacity(int pass);  // 0 or below: the logo is not drawn
void RunLoadingScreen();
