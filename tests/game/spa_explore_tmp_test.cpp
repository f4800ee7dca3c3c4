/*
 * Plays the treatment from the soap to the steamer's tray and calls look under a new name at each
 * stage worth seeing. It holds no expectations of its own. Stages are spelled out where a look
 * falls in the middle of one, and the SpaVisit helpers do the rest; the order must follow the
 * treatment, since each tool becomes ready only after the one before.
 */
#include <gtest/gtest.h>
#include "tests/game/spa_screen.h"
namespace tutu::testing {
namespace {
TEST(SpaExplore, Shots) {
  SpaScreen s;
  auto& v = s.visit;
  v.game.advance(kIntro);
  v.pressStep(1);
  s.look("x-soap-tray");
  v.grab("soap");
  v.moveTo({880, 300});
  s.look("x-soap-on-bar");
  v.moveTo(v.face());
  v.rubFace(231);
  s.look("x-foam-pimple");
  v.letGo();
  v.game.advance(kRubFinish);
  v.pressStep(3);
  s.look("x-shower-tray");
  v.grab("shower");
  v.moveTo(v.face());
  v.letGo();
  v.game.advance(1.5);
  s.look("x-shower-move");
  // The rest of the 8.6 s sequence, 7.1 s, after the look taken 1.5 s in.
  v.game.advance(kShowerSequence - 1.5);
  v.pressStep(2);
  s.look("x-towel-tray");
  v.grab("towel");
  v.moveTo({880, 300});
  s.look("x-towel-on-bar");
  v.moveTo(v.face());
  v.rubFace(236);
  v.letGo();
  v.game.advance(kRubFinish);
  v.pressStep(4);
  s.look("x-brush-tray");
  v.grab("brush");
  v.rubFace(231);
  v.letGo();
  v.game.advance(kRubFinish);
  v.shower();
  v.towel(kSecondTowelFinish);
  s.look("x-tweezers-tray");
  v.grab("pRemover");
  v.moveTo({880, 300});
  s.look("x-tweezers-on-bar");
  v.moveTo(v.spot(1));
  s.look("x-tweezers-on-1");
  v.letGo();
  v.game.advance(0.3);
  s.look("x-pluck-1");
  v.game.advance(kPluck);
  v.pluck(2);
  v.pluck(3);
  s.look("x-lotion-ready");
  v.grab("lotionBrush");
  v.rubAt(v.spot(1), 100);
  s.look("x-lotion-on-1");
  v.letGo();
  v.lotion();
  s.look("x-lotion-done");
  v.pressStep(5);
  s.look("x-steamer-tray");
}
}  // namespace
}  // namespace tutu::testing
