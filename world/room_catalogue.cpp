// The room catalogue. Each row: far images, panels from slot 3, right scroll
// limit, area, then the right, left, top and bottom exits.
#include "world/room_catalogue.h"

namespace {

// Width of one background panel, so each further panel moves the right scroll limit by this much.
// Panel k starts at world x 640k, and slot 3 therefore starts at 1920, exactly kRoomLeftEdge.
constexpr int kScreen = 640;
// The loader sets the left scroll limit to 1920 as well, so with this right limit the camera has a
// single position. It is also the default arrival camera of the helpers below, the first screen of
// the target room.
constexpr int kCam1 = kRoomLeftEdge;               // one screen wide: no scrolling
// A row's limit has to agree with its panel count: n panels end at 1920 + 640n, and the camera
// stops one screen before that. Two panels cover 1920 to 3199, so the limit is 2560.
constexpr int kCam2 = kRoomLeftEdge + 1 * kScreen;  // 2560
constexpr int kCam3 = kRoomLeftEdge + 2 * kScreen;  // 3200
constexpr int kCam4 = kRoomLeftEdge + 3 * kScreen;  // 3840
// The widest limit in use, for the five panels of room 1. A sixth would not fit the panels array
// until kMaxRoomPanels grows.
constexpr int kCam5 = kRoomLeftEdge + 4 * kScreen;  // 4480

// A right exit arrives at the left edge of the next room, a left exit at its
// right edge; top and bottom exits keep the player's screen x.
constexpr int kArriveLeft = 3;
// Must stay below the coordinate at which the right exit fires, or the arriving player could be
// sent straight back. In a boss room that is still shut, the first exit check pulls 637 in to 630.
constexpr int kArriveRight = 637;
constexpr int kKeepScreenX = -1;

// Fills the place of a missing exit, since a row lists its exits by position. SetExit skips target
// room 0, which leaves the exit disabled as ResetRoomContent left it.
constexpr RoomExitSpec None{0, 0, 0};
// The letter picks only the defaults; the position in the row decides the side. R(2) gives {2,
// 1920, 3}, and 3 is clear of the left exit, which fires at 0. An exit into another area also
// needs its side and target in kAreaEntries, as room 26 has, or the area set stays the old one.
constexpr RoomExitSpec R(int room, int cam = kCam1, int scr = kArriveLeft) { return {room, cam, scr}; }
// The default camera suits only a target one screen wide. A wider one needs its own right limit
// here: L(1, kCam5) gives {1, 4480, 637}, the last screen of room 1, where the default would show
// its first.
constexpr RoomExitSpec L(int room, int cam = kCam1, int scr = kArriveRight) { return {room, cam, scr}; }
// A negative screen x makes CheckRoomExits pass on the player's own, cut to a whole number. T(4,
// kCam1, 544) instead puts the player at 544 wherever they left room 3. The arrival height is not
// stored here; it is kArriveFromBelowY.
constexpr RoomExitSpec T(int room, int cam = kCam1, int scr = kKeepScreenX) { return {room, cam, scr}; }
// The camera has to name the screen under the opening: B(3, kCam4) gives {3, 3840, -1}, the fourth
// screen of room 3. The player arrives at y 1, just clear of that room's top exit, which fires at
// 0.
constexpr RoomExitSpec B(int room, int cam = kCam1, int scr = kKeepScreenX) { return {room, cam, scr}; }

}  // namespace

// clang-format off
const RoomInfo kRooms[kRoomCount + 1] = {
  {{nullptr, nullptr}, {}, 0, kCam1, -1, None, None, None, None},
  /*  1 */ {{"haria000b2", "haria000b2"}, {"stage1000", "stage1000", "stage1000", "stage1001", "stage1000"}, 5, kCam5, 0, R(2), None, None, None},
  /*  2 */ {{"haric000", "haric000"}, {"stage1002"}, 1, kCam1, 0, R(3), L(1, kCam5), None, None},
  /*  3 */ {{"harie000a", "harie000a"}, {"stage1000", "stage1000", "stage1003", "stage1004"}, 4, kCam4, 0, None, L(2), T(4, kCam1, 544), None},
  /*  4 */ {{"haric000", "haric000"}, {"stage1005"}, 1, kCam1, 0, None, None, T(5), B(3, kCam4)},
  /*  5 */ {{"haric000", "haric000"}, {"stage1006"}, 1, kCam1, 0, None, None, T(6, kCam1, 96), B(4)},
  /*  6 */ {{"harid000", "harid000"}, {"stage1007", "stage1008", "stage1009"}, 3, kCam3, 0, R(7), L(50, kCam3), None, B(5)},
  /*  7 */ {{"haric000b", "haric000b"}, {"stage1010", "stage1011", "stage1012"}, 3, kCam3, 0, R(8), L(6, kCam3), None, None},
  /*  8 */ {{"haric000b", "haric000b"}, {"stage1013", "stage1014", "stage1015"}, 3, kCam3, 0, R(9), L(7, kCam3), None, None},
  /*  9 */ {{"harig000a", "harig000a"}, {"stage1016", "stage1017", "stage1018", "stage1019"}, 4, kCam4, 0, R(10), L(8, kCam3), None, None},
  /* 10 */ {{"harig000a", "harig000a"}, {"stage1020", "stage1021", "stage1022"}, 3, kCam3, 0, R(11), L(9, kCam4), None, None},
  /* 11 */ {{"harig000a", "harig000a"}, {"stage1023", "stage1024"}, 2, kCam2, 0, R(12), L(10, kCam3), None, None},
  /* 12 */ {{"harig000a", "harig000a"}, {"stage1025", "stage1026", "stage1027"}, 3, kCam3, 0, R(13), L(11, kCam2), None, None},
  /* 13 */ {{"harii000b", "harii000b"}, {"stage1028", "stage1029", "stage1030"}, 3, kCam3, 0, None, L(12, kCam3), None, B(14)},
  /* 14 */ {{"harid000", "harid000"}, {"stage1031"}, 1, kCam1, 0, None, None, None, B(15)},
  /* 15 */ {{"harid000", "harid000"}, {"stage1032"}, 1, kCam1, 0, None, None, None, B(16)},
  /* 16 */ {{"harid000", "harid000"}, {"stage1033"}, 1, kCam1, 0, None, None, None, B(17)},
  /* 17 */ {{"harid000", "harid000"}, {"stage1034"}, 1, kCam1, 0, None, None, None, B(18)},
  /* 18 */ {{"haria000b2", "haria000b2"}, {"stage1035", "stage1036", "stage1037", "stage1038"}, 4, kCam4, 0, R(19), None, None, None},
  /* 19 */ {{"haria000b2", "haria000b2"}, {"stage1039", "stage1040"}, 2, kCam2, 0, None, L(18, kCam4), T(20), None},
  /* 20 */ {{"haric000", "haric000"}, {"stage1041"}, 1, kCam1, 0, None, None, T(21), B(19, kCam2)},
  /* 21 */ {{"haric000", "haric000"}, {"stage1042"}, 1, kCam1, 0, None, None, T(22), B(20)},
  /* 22 */ {{"haric000", "haric000"}, {"stage1043"}, 1, kCam1, 0, None, None, T(23, kCam1, 96), B(21)},
  /* 23 */ {{"harie000b", "harie000b"}, {"stage1044", "stage1045"}, 2, kCam2, 0, R(24), None, None, B(22)},
  /* 24 */ {{"harim000c", "harim000c"}, {"stage1046"}, 1, kCam1, 0, R(25), L(23, kCam2), None, None},
  /* 25 */ {{"harim000b", "harim000b"}, {"stage1047"}, 1, kCam1, 0, R(26), L(24), None, None},
  /* 26 */ {{"sabato003a", "sabato003b"}, {"stage2001", "stage2002", "stage2003"}, 3, kCam3, 1, R(27), L(25), None, None},
  /* 27 */ {{"sabato003a", "sabato003b"}, {"stage2004", "stage2005", "stage2006"}, 3, kCam3, 1, R(28), L(26, kCam3), None, None},
  /* 28 */ {{"sabato003a", "sabato003b"}, {"stage2007"}, 1, kCam1, 1, None, L(27, kCam3), T(29), None},
  /* 29 */ {{"sabato003a", "sabato003b"}, {"stage2008"}, 1, kCam1, 1, None, None, T(30), B(28)},
  /* 30 */ {{"sabato003a", "sabato003b"}, {"stage2009"}, 1, kCam1, 1, None, None, T(31), B(29)},
  /* 31 */ {{"sabato004a", "sabato004b"}, {"stage2010"}, 1, kCam1, 1, None, None, T(32), B(30)},
  /* 32 */ {{"sabato005a", "sabato005b"}, {"stage2011"}, 1, kCam1, 1, R(33), None, None, B(31)},
  /* 33 */ {{"sabato005a", "sabato005b"}, {"stage2012", "stage2013", "stage2014"}, 3, kCam3, 1, None, L(32), None, B(34)},
  /* 34 */ {{"haik1", "haik1"}, {"stage2015"}, 1, kCam1, 1, None, L(35, kCam3), T(33, kCam3), None},
  /* 35 */ {{"haik10", "haik10"}, {"stage2018", "stage2017", "stage2016"}, 3, kCam3, 1, R(34), L(36), None, None},
  /* 36 */ {{"haik10", "haik10"}, {"stage2019"}, 1, kCam1, 1, R(35), None, None, B(37)},
  /* 37 */ {{"haik7", "haik7"}, {"stage2020", "stage2021", "stage2022"}, 3, kCam3, 1, R(38), None, None, None},
  /* 38 */ {{"haik5b", "haik5b"}, {"stage2023", "stage2024", "stage2025"}, 3, kCam3, 1, R(39), L(37, kCam3), None, None},
  /* 39 */ {{"haik10b", "haik10b"}, {"stage2026", "stage2027", "stage2028"}, 3, kCam3, 1, R(40), L(38, kCam3), None, None},
  /* 40 */ {{"haik7b", "haik7b"}, {"stage2029", "stage2030", "stage2031"}, 3, kCam3, 1, R(41), L(39, kCam3), None, None},
  /* 41 */ {{"haik7b", "haik7b"}, {"stage2032"}, 1, kCam1, 1, None, L(40, kCam3), T(42), None},
  /* 42 */ {{"haik5", "haik5"}, {"stage2033"}, 1, kCam1, 1, None, None, T(43), B(41)},
  /* 43 */ {{"haik5", "haik5"}, {"stage2034"}, 1, kCam1, 1, None, None, T(44, kCam3), B(42)},
  /* 44 */ {{"sabato005a", "sabato005b"}, {"stage2038", "stage2037", "stage2036"}, 3, kCam3, 1, None, L(45), None, B(43)},
  /* 45 */ {{"sabato005a", "sabato005b"}, {"stage2039"}, 1, kCam1, 1, R(44), L(46), None, None},
  /* 46 */ {{"sabato005a", "sabato005b"}, {"stage2040"}, 1, kCam1, 1, R(45), L(47), None, None},
  /* 47 */ {{"sabato005a", "sabato005b"}, {"stage2041"}, 1, kCam1, 1, R(46), None, None, B(48)},
  /* 48 */ {{"harig000ab", "harig000ab"}, {"stage1054"}, 1, kCam1, 5, R(49), L(51, kCam2), T(47, kCam1, 320), None},
  /* 49 */ {{"harig000ab", "harig000ab"}, {"stage1053"}, 1, kCam1, 5, R(50), L(48), None, None},
  /* 50 */ {{"harig000ab", "harig000ab"}, {"stage1052", "stage1051", "stage1050"}, 3, kCam3, 5, R(6), L(49), None, None},
  /* 51 */ {{"harig000ab", "harig000ab"}, {"stage1056", "stage1055"}, 2, kCam2, 5, R(48), L(52), None, None},
};
// clang-format on
