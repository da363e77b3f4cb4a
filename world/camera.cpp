// The background layers behind the play field and the water overlay of the
// flooded rooms.
#include "world/camera.h"

#include "core/assets.h"
#include "core/session.h"
#include "world/room.h"

constexpr int kPanelSlots = 20;
constexpr int kLayerOff = 42;  // a divisor of 42 switches a layer off

// ---- Water ----
constexpr int kFirstWaterRoom = 37;
constexpr int kLastWaterRoom = 41;
constexpr int kWaterOpacity = 128;

float cameraX;

bool IsWaterRoom(int room) { return room >= kFirstWaterRoom && room <= kLastWaterRoom; }

// One layer: every 640-pixel panel index whose span holds p draws its picture
// and the next one. At an exact multiple of 640 two indices qualify and the
// second would paint the picture just drawn onto the same place again: a
// repeat of the draw before is skipped (it would change no pixel).
template <typename PictureA, typename PictureB>
static void DrawLayer(float camera, int divisor, int keyed, PictureA a, PictureB b) {
  if (divisor == kLayerOff) return;
  float p = camera / static_cast<float>(divisor);
  int lastX = 0;
  ImageHandle lastImage = -1;
  auto draw = [&](int x, ImageHandle image) {
    if (image == lastImage && x == lastX) return;
    BlitImage(x, 0, image, keyed);
    lastX = x;
    lastImage = image;
  };
  for (int i = 0; i < kPanelSlots; ++i) {
    float left = static_cast<float>(i * kScreenWidth);
    float right = static_cast<float>((i + 1) * kScreenWidth);
    if (!(left <= p && p <= right)) continue;
    draw(static_cast<int>(left - p), a(i));
    draw(static_cast<int>(right - p), b(i));
  }
}

void DrawBackgroundLayers(float camera) {
  DrawLayer(camera, farLayerDivisor, 0,
            [](int i) { return farLayerImages[i % 2]; },
            [](int i) { return farLayerImages[(i + 1) % 2]; });
  DrawLayer(camera, middleLayerDivisor, 1,
            [](int) { return middleLayerImage; },
            [](int) { return middleLayerImage; });
  DrawLayer(camera, panelLayerDivisor, 1,
            [](int i) { return panelImages[i]; },
            [](int i) { return i + 1 < kPanelSlots ? panelImages[i + 1] : -1; });
}

void DrawWaterOverlay() {
  if (!IsWaterRoom(currentRoom)) return;
  SetBlendMode(BlendAlpha, kWaterOpacity);
  BlitImage(0, 0, waterImage, 1);
  SetBlendMode(BlendOpaque, 0);
}
