// The loading screen: the logo's fade and the one pass that loads everything.
#include <vector>

#include "app/loading.h"
#include "app/screens.h"
#include "core/assets.h"
#include "headless_fixture.h"

namespace {

std::vector<uint32_t> presentedLogo;  // logo pixel of each presented pass

void SampleLogo(long long pumpIndex) {
  // Index 0 is skipped, so element 0 holds the sample from pump index 1; the mask keeps the blue
  // byte.
  if (pumpIndex > 0) presentedLogo.push_back(ReadBackPixel(70, 95) & 0xFF);
}

class LoadingTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    WriteSolidBmp("bmap/quilmor.bmp", 16, 16, 0x000000);
    WriteWav("se/senntaku.wav", 20);
    WriteSolidBmp("bmap/tatiaco.bmp", 129, 320, 0x123456);
    splashImage = LoadImageFile("bmap\\quilmor.bmp");
    // These are globals that outlive a test, so -1 marks both as not loaded before each run.
    decideSound = -1;
    titlePicture = -1;
    presentedLogo.clear();
  }
  void TearDown() override {
    SetPumpHook(nullptr);
    HeadlessTest::TearDown();
  }
};

TEST_F(LoadingTest, FadeInLoadOnce128thPassFadeOut) {
  SetPumpHook(SampleLogo);
  RunLoadingAlone();
  SetPumpHook(nullptr);
  EXPECT_EQ(PumpCount(), 256);
  EXPECT_GE(decideSound, 0);
  EXPECT_GE(titlePicture, 0);
  // A black logo over white shows 255 - opacity.
  ASSERT_GE(presentedLogo.size(), 255u);
  // Pass 128 has opacity 125, hence blue 255 - 125 = 130; index 254 is why 255 samples are
  // required.
  struct Sample {
    int pass;
    int blue;
  } samples[] = {{0, 253}, {63, 127}, {126, 1}, {127, 0}, {128, 130}, {190, 254}, {191, 255}, {254, 255}};
  for (const Sample& s : samples)
    EXPECT_NEAR(static_cast<int>(presentedLogo[s.pass]), s.blue, 2) << "pass " << s.pass;
}

TEST_F(LoadingTest, ClosingEarlyLoadsNothing) {
  // The limit counts from the pumps already made; 100 more end the run during the fade-in, before
  // the load.
  platformOptions.frameLimit = PumpCount() + 100;
  RunLoadingAlone();
  EXPECT_EQ(decideSound, -1);
  EXPECT_EQ(titlePicture, -1);
}

// Opacity rises as 2 * (pass + 1), capped at 255 on pass 127, then restarts at 125 and drops by 2:
// 125 - 2 * 62 = 1 at pass 190.
TEST(LoadingOpacity, Sequence) {
  EXPECT_EQ(LoadingLogoOpacity(0), 2);
  EXPECT_EQ(LoadingLogoOpacity(126), 254);
  EXPECT_EQ(LoadingLogoOpacity(127), 255);
  EXPECT_EQ(LoadingLogoOpacity(128), 125);
  EXPECT_EQ(LoadingLogoOpacity(190), 1);
  EXPECT_LE(LoadingLogoOpacity(191), 0);
}

}  // namespace
