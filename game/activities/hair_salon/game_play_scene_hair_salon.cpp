// The hair salon scene: set-up, the intro, and the order in which a touch is offered around.
#include "game/activities/hair_salon/game_play_scene_hair_salon.h"

#include <algorithm>
#include <string>

#include "game/scene_base/steps.h"
#include "stage/action/actions.h"
#include "stage/node/sprite.h"
#include "stage/particle/particle_system.h"

namespace tutu {

using namespace hair_salon;

namespace {
// Looks up the salon's nodes and timelines, resets the scene on entry, starts the intro and offers
// touches to the tools, germs and hairdos. init() has to succeed before anything else, because it
// fills the node, layer and effect tables that the other methods read. Once the entry transition
// ends, a timed sequence starts the curtains and dancers and makes bar button 1 live. A touch then
// begins in playTouchBegan(), drags what is held as it moves and releases it as it ends, with the
// enabled and grabbed flags of each tool deciding which tools take part.
constexpr stage::Vec2 kSoundButtonAt{40, 490};
constexpr stage::Vec2 kCrossAt{130, 70};
constexpr stage::Vec2 kSaveAt{830, 70};
// Every dancer's hair layers sit on this bone.
constexpr const char* kHairBone = "centreBone/faceBone/hairNewBone";
// The rig's own bun, fringe and back hair: the salon draws her hair in its own layers.
constexpr const char* kRigHair[] = {"centreBone/faceBone/hairNewBone/bun", "centreBone/faceBone/hairNewBone/fringe",
                                    "centreBone/faceBone/hairBackBone/hair"};
// effect() knows only these names, and several callers use its result without a null check, so an
// effect named in the tool table has to be listed here too.
constexpr const char* kEffectNames[] = {"shineStars", "bubbles",     "drop",    "steam",
                                        "watterFall", "showerDrops", "hairFall"};
// Counted from the end of the entry transition; the curtains start when it runs out.
constexpr double kIntroWait = 1.0;
// Counted from the start of the bar's "coming" animation, so bar button 1 goes live 1.0 + 1.4 =
// 2.4 seconds after the transition ends.
constexpr double kBarArrives = 1.4;
}  // namespace

// Passes only settings to the frame. Node lookup waits for init(), which can report a failure by
// returning false.
GamePlaySceneHairSalon::GamePlaySceneHairSalon()
    : ActivityFrame({.id = SceneId::HairSalon,
                     .layerName = "GamePlaySceneHairSalon",
                     .owner = "hair salon",
                     .soundButtonAt = kSoundButtonAt,
                     .layout = hair_salon_assets::layout,
                     .completionBurst = hair_salon_assets::completionBurst}) {}
GamePlaySceneHairSalon::~GamePlaySceneHairSalon() = default;

// The order matters: layoutRoot() is used only after initFrame() has succeeded, and the picture
// setup reads effects_ and toolBar_, which findNodes() fills.
bool GamePlaySceneHairSalon::init() {
  if (!initFrame() || !findNodes()) return false;

  PhotoSetup setup;
  setup.hiddenForPicture = {effect("shineStars"), toolBar_};
  setup.crossAt = kCrossAt;
  setup.saveAt = kSaveAt;
  stage::Node* root = layoutRoot();
  setControls(rig_.need(root, "next"), rig_.need(root, "home"), rig_.need(root, "camera"), std::move(setup));
  // The three controls are looked up after findNodes() made its own check, so the rig has to be
  // asked a second time.
  return rig_.complete();
}

// Collects every pointer first and touches the nodes only after the rig reports that it is
// complete. It appends to effects_ and, through findDancers(), to layers_, so it is meant to run
// once per scene.
bool GamePlaySceneHairSalon::findNodes() {
  stage::Node* root = layoutRoot();
  for (const char* name : kEffectNames) effects_.emplace_back(name, rig_.need<stage::ParticleSystem>(root, name));
  findDancers(root);
  findTools(root);
  findStyling(root);
  headDummy_ = rig_.need(root, "headDummy");
  germs_ = rig_.need(root, "germs");
  // Slot 0 holds "germ1" and slot 3 holds "germ4"; kGermSounds in the washing code follows the
  // same order.
  for (std::size_t i = 0; i < germ_.size(); ++i) germ_[i] = rig_.need(germs_, "germ" + std::to_string(i + 1));

  // This one timeline carries the tools' entries and idle loops, the germ screen and the
  // catalogues, so starting one of them takes over from the last.
  salonTimeline_ = rig_.timeline(root, hair_salon_assets::layout);
  curtainsTimeline_ = rig_.timeline(rig_.need(root, "curtains"), hair_salon_assets::curtains);
  toolBarTimeline_ = rig_.timeline(toolBar_, hair_salon_assets::toolBar);
  styleBarTimeline_ = rig_.timeline(styleBar_, hair_salon_assets::styleBar);
  hintTimeline_ = rig_.timeline(rig_.need(root, "indication"), hair_salon_assets::hint);
  germsTimeline_ = rig_.timeline(germs_, hair_salon_assets::germs);
  // The lines below dereference the effects, girl_.node, germs_ and selecHair_, so an incomplete
  // rig has to leave here.
  if (!rig_.complete()) return false;

  for (const auto& [name, particles] : effects_) particles->stop();
  // Unlike the nodes above, these parts are optional: a path that is not found is skipped and does
  // not fail the set-up.
  for (const char* path : kRigHair)
    if (stage::Node* hair = girl_.node->findByPath(path)) hair->setVisible(false);
  germs_->setVisible(false);
  selecHair_->setVisible(false);
  return true;
}

// Fills the four dancers, then sorts their hair nodes into layers_, so that the washing code can
// fade a whole group by its HairLayer value.
void GamePlaySceneHairSalon::findDancers(stage::Node* root) {
  // "girl2" runs the timeline of "girlM" and "girlM2" that of "girl": each pair holds one
  // dancer drawn in front of her face and one behind her head.
  const auto dancer = [&](const char* name, const char* timeline) {
    Dancer d;
    d.node = rig_.need(root, name);
    // A missing dancer leaves her hair bone null, which the check after the four lookups catches
    // before any layer is searched for under it.
    d.hair = d.node ? rig_.need(d.node, kHairBone) : nullptr;
    d.timeline = rig_.timeline(d.node, timeline);
    return d;
  };
  girl_ = dancer("girl", hair_salon_assets::girl);
  girlM_ = dancer("girlM", hair_salon_assets::girlM);
  girl2_ = dancer("girl2", hair_salon_assets::girlM);
  girlM2_ = dancer("girlM2", hair_salon_assets::girl);
  if (!girl_.hair || !girlM_.hair || !girl2_.hair || !girlM2_.hair) return;

  const auto layer = [&](const Dancer& d, const char* name) { return rig_.need(d.hair, name); };
  layers_[static_cast<std::size_t>(HairLayer::Foam)] = {layer(girl_, "foam")};
  layers_[static_cast<std::size_t>(HairLayer::WaterDrops)] = {layer(girl_, "waterDrops")};
  // Damp has no drawing on the dancer: the opacity of the node "dummy" serves as its value, read
  // back through opacityOf().
  layers_[static_cast<std::size_t>(HairLayer::Damp)] = {rig_.need(root, "dummy")};
  // These two nodes also belong to AllCombed below, so a change to either layer shows in the other
  // for girl_ and girlM_.
  layers_[static_cast<std::size_t>(HairLayer::Combed)] = {layer(girl_, "hairNew1"), layer(girlM_, "hairNew1")};
  // girl_ comes first on purpose or not, but the order counts: opacityOf() reads only the first
  // node of a layer.
  for (const Dancer* d : {&girl_, &girlM_, &girl2_, &girlM2_}) {
    layers_[static_cast<std::size_t>(HairLayer::AllMessy)].push_back(layer(*d, "hairNew"));
    layers_[static_cast<std::size_t>(HairLayer::AllCombed)].push_back(layer(*d, "hairNew1"));
  }
  // The chosen hairdo is split over two dancers: its front picture goes on girl2_ and its back
  // picture on girlM2_.
  colorHair_ = rig_.need<stage::Sprite>(girl2_.hair, "colorHair");
  colorHairBack_ = rig_.need<stage::Sprite>(girlM2_.hair, "colorHair_0");
}

void GamePlaySceneHairSalon::findTools(stage::Node* root) {
  toolBar_ = rig_.need(root, "btns");
  // Bar buttons are numbered from 1, so barButton 3 looks for "btn3". When pickedNode and
  // draggedNode name the same node, the later code skips the swap between the two.
  for (const WashingTool& t : kWashingTools)
    toolNodes_[index(t.tool)] = {rig_.need(toolBar_, "btn" + std::to_string(t.barButton)),
                                 rig_.need(root, t.pickedNode), rig_.need(root, t.draggedNode)};
}

void GamePlaySceneHairSalon::findStyling(stage::Node* root) {
  styleBar_ = rig_.need(root, "btns1");
  selecHair_ = rig_.need<stage::Sprite>(root, "selecHair");
  for (const Catalogue& c : kCatalogues) {
    // Catalogue and style numbers start at 1 and the arrays at 0: style 3 of catalogue 2 is
    // icons_[1][2].
    const auto k = static_cast<std::size_t>(c.number - 1);
    styleButtons_[k] = rig_.need(styleBar_, c.button);
    for (int n = 1; n <= kStylesPerCatalogue; ++n)
      icons_[k][static_cast<std::size_t>(n - 1)] = rig_.need(root, iconName(c, n));
  }
}

// A plain search through a handful of entries; an unknown name gives null.
stage::ParticleSystem* GamePlaySceneHairSalon::effect(std::string_view name) const {
  for (const auto& [known, particles] : effects_)
    if (known == name) return particles;
  return nullptr;
}

// Puts the germs and the two wash layers back to their hidden start. The progress flags and
// counters are left as they are.
void GamePlaySceneHairSalon::onEnter() {
  enterFrame();
  germsTimeline_.gotoFrameAndPause(0);
  germs_->setVisible(false);
  setOpacity(HairLayer::Foam, 0);
  setOpacity(HairLayer::WaterDrops, 0);
  loadAd::onEnter();
}

// Starts the intro only now, so that its waits are not used up while the transition still covers
// the scene.
void GamePlaySceneHairSalon::onEnterTransitionDidFinish() {
  ActivityFrame::onEnterTransitionDidFinish();
  Steps intro;
  wait(intro, kIntroWait);
  call(intro, [this] {
    curtainsTimeline_.play("curtainsAni", true);
    // "see" is the resting loop, which all four dancers start in the same step; react() later
    // replaces it on girl_ and sometimes girlM_.
    for (const Dancer* d : {&girl_, &girlM_, &girl2_, &girlM2_}) d->timeline.play("see", true);
    toolBarTimeline_.play("coming", false);
  });
  wait(intro, kBarArrives);
  // Only the first button is opened here; the others are opened by runFinishSequence() as tools
  // are finished.
  call(intro, [this] { enableBarButton(1); });
  runAction(sequence(std::move(intro)));
}

// ---- touches ----

bool GamePlaySceneHairSalon::holdsTool() const {
  // True from pickUp() until release() or finishStep() clears the flag.
  return std::any_of(tools_.begin(), tools_.end(), [](const ToolState& t) { return t.grabbed; });
}

bool GamePlaySceneHairSalon::playTouchBegan(stage::Vec2 p) {
  // Every check below acts on its own: one touch may answer several of them.
  for (Tool t : kTouchOrder) {
    const WashingTool& tool = washingTool(t);
    // A press only schedules the tool's arrival, so the pick-up check on the next line does not
    // see the tool enabled by this same touch.
    if (isBarButtonEnabled(tool.barButton) && hitsNode(nodes(t).button, p)) pressBarButton(tool);
    if (state(t).enabled && hitsNode(nodes(t).picked, p)) pickUp(tool);
  }
  tapGerms(p);
  for (const Catalogue& c : kCatalogues)
    if (hitsNode(styleButtons_[static_cast<std::size_t>(c.number - 1)], p)) openCatalogue(c);
  for (const Catalogue& c : kCatalogues)
    for (int n = 1; n <= kStylesPerCatalogue; ++n)
      if (hitsNode(icons_[static_cast<std::size_t>(c.number - 1)][static_cast<std::size_t>(n - 1)], p))
        chooseStyle(c, n, p);
  // Returned even when nothing was hit.
  return true;
}

// rubStep() may finish a tool in the middle of a drag. That clears both flags, so further moves of
// the same finger no longer pull it.
void GamePlaySceneHairSalon::playTouchMoved(const stage::Touch& touch, stage::Vec2 p) {
  for (Tool t : kTouchOrder)
    if (state(t).enabled && state(t).grabbed) drag(washingTool(t), touch, p);
}

// A tool that was finished during the drag is no longer grabbed and is passed over, which keeps
// its return from competing with the finishing flight.
void GamePlaySceneHairSalon::playTouchEnded() {
  for (Tool t : kTouchOrder)
    if (state(t).grabbed) release(washingTool(t));
}

// A null girlMAnimation leaves girlM_ in whatever she is playing, so her resting loop runs on
// undisturbed.
void GamePlaySceneHairSalon::react(const char* girlAnimation, const char* girlMAnimation, bool loop) {
  girl_.timeline.play(girlAnimation, loop);
  if (girlMAnimation) girlM_.timeline.play(girlMAnimation, loop);
}

}  // namespace tutu
