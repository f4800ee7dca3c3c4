// Particle emitters: their life cycle, how many they emit and for how long, where the
// particles go and how they look, and the same particles again for the same seed.
#include "stage/particle/particle_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "stage/resource/files.h"
#include "tests/support/render_fixture.h"

namespace {

using stage::ParticleSystem;
using stage::Vec2;

// Keeps what each frame asked to draw, so the particles' quads can be read back.
class RecordingRenderer : public stage::Renderer {
 public:
  // One drawTriangles call. The texture pointer is borrowed and serves only for comparing
  // identity; the vertices are copied, because the caller's array need not outlive the call.
  struct Batch {
    const stage::Texture* texture;
    std::vector<stage::Vertex> vertices;
    int indexCount;
    stage::Blend blend;
  };
  int pixelWidth() const override { return 960; }
  int pixelHeight() const override { return 640; }
  // Clearing here means `batches` holds the latest frame only, so a test reads its quads right
  // after the step it cares about.
  void beginFrame(stage::Color) override { batches.clear(); }
  // The index array is dropped and only its count kept: quads() relies on the vertices coming in
  // groups of four, one group a particle.
  void drawTriangles(const stage::Texture* texture, const stage::Vertex* vertices, int vertexCount, const int*,
                     int indexCount, stage::Blend blend) override {
    batches.push_back({texture, {vertices, vertices + vertexCount}, indexCount, blend});
  }
  bool readPixels(stage::Image&) override { return false; }
  void endFrame() override {}

  std::vector<Batch> batches;
};

struct Quad {
  Vec2 centre;  // frame pixels, y down
  // The length of the edge from vertex 0 to vertex 1, so it stays the true width even if the quad
  // is turned.
  float width;
  stage::Color color;
};

class ParticleTest : public tutu::testing::RenderFixture {
 protected:
  using Settings = std::map<std::string, double>;

  ParticleTest() {
    writePicture("particles/spark.png", 8, 8, stage::Color::white());
    stage::director().setRenderer(&recorder);
  }
  // The recorder is a member and dies before the base fixture does, so the director has to let go
  // of it here, while it still exists.
  ~ParticleTest() override { stage::director().setRenderer(nullptr); }

  // A still, white, endless emitter of 20 a second living half a second, changed by `changes`.
  std::unique_ptr<ParticleSystem> make(const Settings& changes) {
    // With speed 0 and no gravity the particles stay where they were born, and 20 a second living
    // 0.5 s settle at about 10 alive. Tests count on these defaults and name only what they
    // change.
    Settings s = {{"maxParticles", 200}, {"duration", -1}, {"emissionRate", 20},     {"particleLifespan", 0.5},
                  {"speed", 0},          {"angle", 90},    {"startParticleSize", 8}, {"finishParticleSize", 8}};
    // A key already in the defaults is replaced; a new one, such as "gravityy", is added.
    for (const auto& [key, value] : changes) s[key] = value;
    // Each call overwrites the same file, so it describes only the emitter being made now.
    std::ofstream out(root() + "assets/particles/test.plist");
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
    for (const auto& [key, value] : s) out << "<key>" << key << "</key><real>" << value << "</real>\n";
    out << "<key>textureFileName</key><string>particles/spark.png</string>\n</dict></plist>\n";
    // The text may still sit in the stream's buffer; closing writes it out before create() reads
    // the file.
    out.close();
    return ParticleSystem::create("particles/test.plist");
  }

  // Puts the emitter in the scene, which then owns it: the returned pointer is good until the
  // emitter is removed. The check is an EXPECT with an early return because gtest's ASSERT macros
  // work only in functions returning void. `at` is in canvas points, y up, unlike the quads.
  ParticleSystem* add(const Settings& changes, Vec2 at = {480, 320}) {
    auto system = make(changes);
    EXPECT_TRUE(system);
    if (!system) return nullptr;
    system->setPosition(at);
    return scene().add(std::move(system));
  }

  // Rebuilds one Quad from every four vertices of the last frame, batch by batch in drawing order.
  // Writing the loop's bound as i + 3 < size skips an incomplete group and also holds for an empty
  // batch, where size - 3 would wrap around.
  std::vector<Quad> quads() const {
    std::vector<Quad> out;
    for (const auto& b : recorder.batches)
      for (std::size_t i = 0; i + 3 < b.vertices.size(); i += 4) {
        const stage::Vertex* v = &b.vertices[i];
        // The mean of the four corners is the centre whatever the turn or the order of the
        // corners; the first corner's colour stands for the whole quad.
        out.push_back({{(v[0].x + v[1].x + v[2].x + v[3].x) / 4, (v[0].y + v[1].y + v[2].y + v[3].y) / 4},
                       std::hypot(v[1].x - v[0].x, v[1].y - v[0].y),
                       v[0].color});
      }
    return out;
  }

  RecordingRenderer recorder;
};

TEST_F(ParticleTest, StopLetsTheLivingFinishThenTheSystemIsInactive) {
  ParticleSystem* system = add({});
  EXPECT_TRUE(system->isActive());
  // A full second is two lifespans, so births and deaths have balanced out by now.
  driver.step(30);
  EXPECT_NEAR(static_cast<double>(system->particleCount()), 10, 1);  // 20 a second, half a second each

  system->stop();
  // Emission ends at once, while isActive() stays true until the last particle has died.
  EXPECT_FALSE(system->isEmitting());
  driver.step(1);
  EXPECT_TRUE(system->isActive()) << "particles alive keep it active";
  EXPECT_GT(system->particleCount(), 0u);
  driver.step(15);  // past every particle's half second
  EXPECT_EQ(system->particleCount(), 0u);
  EXPECT_FALSE(system->isActive());
  // Another second with nothing alive shows that a stopped emitter does not begin again by itself.
  driver.step(30);
  EXPECT_EQ(system->particleCount(), 0u);

  system->start();
  EXPECT_TRUE(system->isActive());
  // 6 steps are 0.2 s, and 20 a second for 0.2 s gives 4, all still within their half second.
  driver.step(6);
  EXPECT_NEAR(static_cast<double>(system->particleCount()), 4, 1);
}

TEST_F(ParticleTest, ADurationEndsEmissionAnEndlessOneNever) {
  struct Case {
    double duration;
    int steps;
    bool emitting;
    bool active;
  };
  // A step is 1/30 s, so the 0.5 s duration ends at step 15. The cases take 14 and 16 and leave
  // out 15 itself, where rounding could decide either way.
  constexpr Case kCases[] = {
      {-1, 150, true, true},
      {0.5, 14, true, true},    // 0.47 s
      {0.5, 16, false, true},   // emission over, the last particles still live
      {0.5, 33, false, false},  // 1.1 s: the last born at 0.5 s died at 1 s
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE("duration " + std::to_string(c.duration) + ", " + std::to_string(c.steps) + " steps");
    ParticleSystem* system = add({{"duration", c.duration}});
    driver.step(c.steps);
    EXPECT_EQ(system->isEmitting(), c.emitting);
    EXPECT_EQ(system->isActive(), c.active);
    system->removeFromParent();
  }
}

// The expected count is rate * steps / 30, cut at maxParticles: 7 a second over 90 steps gives 21,
// while 100 a second over 30 steps would give 100 but stops at 12.
TEST_F(ParticleTest, EmitsRateTimesTimeUpToMaxParticles) {
  struct Case {
    double rate;
    double maxParticles;
    int steps;
    double expected;
  };
  constexpr Case kCases[] = {
      {30, 1000, 30, 30}, {30, 1000, 60, 60}, {7, 1000, 90, 21}, {100, 1000, 15, 50}, {100, 12, 30, 12},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE("rate " + std::to_string(c.rate) + ", " + std::to_string(c.steps) + " steps");
    // A lifespan of 100 s outlasts the longest run of 3 s, so no particle dies and the count alive
    // equals the count emitted.
    ParticleSystem* system =
        add({{"emissionRate", c.rate}, {"maxParticles", c.maxParticles}, {"particleLifespan", 100}});
    driver.step(c.steps);
    EXPECT_NEAR(static_cast<double>(system->particleCount()), c.expected, 1);
    // The tolerance of 1 above would let 13 pass for a limit of 12; this check holds the limit
    // exactly.
    EXPECT_LE(system->particleCount(), static_cast<std::size_t>(c.maxParticles));
    system->removeFromParent();
  }
}

// With no emissionRate in the file, the rate comes from maxParticles / particleLifespan, here 30 /
// 1 = 30 a second, just enough to replace the particles that die.
TEST_F(ParticleTest, WithoutARateItKeepsMaxParticlesAlive) {
  std::ofstream(root() + "assets/particles/norate.plist")
      << R"(<plist version="1.0"><dict><key>maxParticles</key><integer>30</integer>
            <key>particleLifespan</key><real>1</real></dict></plist>)";
  auto noRate = ParticleSystem::create("particles/norate.plist");
  ASSERT_TRUE(noRate);
  ParticleSystem* system = scene().add(std::move(noRate));
  driver.step(15);
  EXPECT_NEAR(static_cast<double>(system->particleCount()), 15, 1);  // 30 a second
}

TEST_F(ParticleTest, SimulatesOnlyWhileTheNodeRuns) {
  auto system = make({});
  // The raw pointer outlives the move into the scene below, since only the ownership changes
  // hands.
  ParticleSystem* raw = system.get();
  driver.step(30);
  EXPECT_EQ(raw->particleCount(), 0u);
  scene().addChild(std::move(system));
  driver.step(9);
  // Time spent outside the scene is not made up for: had the earlier second counted, about 10
  // would be alive instead of 6.
  EXPECT_NEAR(static_cast<double>(raw->particleCount()), 6, 1);  // 20 a second for 0.3 s
}

// A game's particles are its own: every engine (a fresh director) starts its emitters from
// the same seed, however many emitters the one before it made in the same process.
TEST_F(ParticleTest, EveryEngineStartsItsEmittersFromTheSameSeed) {
  // Speed, angle and starting place are all drawn at random, so a different seed would show in the
  // centres.
  const Settings wild = {{"speed", 80}, {"speedVariance", 60}, {"angleVariance", 180}, {"sourcePositionVariancex", 30}};
  const auto firstEmitterOfANewEngine = [&](int madeBefore) {
    // These emitters are destroyed as soon as they are made; they are there to use up whatever
    // seeds the old engine hands out.
    for (int i = 0; i < madeBefore; ++i) make(wild);
    stage::Director::reset();
    auto system = make(wild);
    // The emitter is in no scene, so it is updated and drawn by hand: 10 frames of 1/30 s, then
    // one draw into the recorder, emptied first so that quads() sees this emitter alone.
    for (int frame = 0; frame < 10; ++frame) system->update(1.0f / 30);
    recorder.beginFrame(stage::Color::black());
    stage::DrawContext ctx{recorder, stage::Affine::identity()};
    system->draw(ctx, stage::Affine::identity(), 255);
    return quads();
  };
  const auto first = firstEmitterOfANewEngine(0), after = firstEmitterOfANewEngine(3);
  // Without this, two empty results would compare equal and the test would prove nothing.
  ASSERT_FALSE(first.empty());
  ASSERT_EQ(first.size(), after.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].centre, after[i].centre) << i;
}

TEST_F(ParticleTest, TheSameSeedGivesTheSameParticles) {
  const Settings wild = {{"speed", 80},
                         {"speedVariance", 60},
                         {"angleVariance", 180},
                         {"startParticleSizeVariance", 6},
                         {"sourcePositionVariancex", 30},
                         {"startColorVarianceRed", 0.5},
                         {"particleLifespanVariance", 0.3}};
  // The seed is set before the emitter is made, and each run builds a new emitter, so two runs
  // share nothing but the seed.
  auto run = [&](unsigned seed) {
    ParticleSystem::setRandomSeed(seed);
    ParticleSystem* system = add(wild);
    driver.step(20);
    std::vector<Quad> q = quads();
    system->removeFromParent();
    driver.step();
    return q;
  };
  const auto first = run(7);
  const auto again = run(7);
  const auto other = run(8);
  ASSERT_FALSE(first.empty());
  ASSERT_EQ(first.size(), again.size());
  // Lifespans vary too, so another seed may leave a different number alive. Either that or one
  // differing centre is enough, and the index is checked because `other` may be shorter.
  bool differs = first.size() != other.size();
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].centre, again[i].centre);
    EXPECT_EQ(first[i].width, again[i].width);
    EXPECT_EQ(first[i].color, again[i].color);
    if (i < other.size() && !(first[i].centre == other[i].centre)) differs = true;
  }
  EXPECT_TRUE(differs);
}

// Frame pixels have y down while angles and gravity in the file have y up, so angle 90 expects (0,
// -1) and a gravityy of -200 expects (0, 1). The gravity cases keep speed 0, which leaves gravity
// as the only thing moving the particles.
TEST_F(ParticleTest, ParticlesGoWhereAngleSpeedAndGravitySendThem) {
  struct Case {
    const char* name;
    Settings settings;
    Vec2 direction;  // the way the particles drift, in frame pixels (y down)
  };
  const Case kCases[] = {
      {"angle 0 is right", {{"speed", 60}, {"angle", 0}}, {1, 0}},
      {"angle 90 is up", {{"speed", 60}, {"angle", 90}}, {0, -1}},
      {"angle 180 is left", {{"speed", 60}, {"angle", 180}}, {-1, 0}},
      {"gravity pulls down", {{"gravityy", -200}}, {0, 1}},
      {"gravity x pulls right", {{"gravityx", 200}}, {1, 0}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ParticleSystem* system = add(c.settings, {480, 320});  // frame centre: (480, 320) in pixels too
    driver.step(10);
    const auto q = quads();
    ASSERT_FALSE(q.empty());
    for (const Quad& quad : q) {
      const Vec2 moved = quad.centre - Vec2{480, 320};
      // The dot product must not be negative: no particle goes backwards, though one just born may
      // not have moved at all.
      EXPECT_GE(moved.x * c.direction.x + moved.y * c.direction.y, 0.0f);
      // The cross product is the distance from the expected line. For direction (0, -1), a move of
      // (0, -20) gives 0, while (3, -20) gives -3 and fails.
      EXPECT_NEAR(moved.x * c.direction.y - moved.y * c.direction.x, 0.0f, 0.01f) << "off the line";
    }
    system->removeFromParent();
  }
}

TEST_F(ParticleTest, SizeAndColourRunFromStartToFinish) {
  // At 40 a second the first particle is due within the first step, and maxParticles 1 keeps a
  // second from joining it during its one-second life.
  ParticleSystem* system = add({{"maxParticles", 1},
                                {"emissionRate", 40},
                                {"particleLifespan", 1},
                                {"startParticleSize", 10},
                                {"finishParticleSize", 30},
                                {"startColorRed", 1},
                                {"finishColorRed", 0},
                                {"startColorAlpha", 1},
                                {"finishColorAlpha", 0.5}});
  driver.step(16);  // the one particle has lived half its second (15 steps) give or take a step
  const auto q = quads();
  ASSERT_EQ(q.size(), 1u);
  // Halfway, the width is (10 + 30) / 2 = 20, red 255 / 2 = 128 and alpha 0.75 * 255 = 191. One
  // step more or less shifts them by about 0.7, 8.5 and 4.3, which the tolerances allow.
  EXPECT_NEAR(q[0].width, 20, 1.5);
  EXPECT_NEAR(q[0].color.r, 128, 10);
  EXPECT_NEAR(q[0].color.a, 191, 6);
  EXPECT_EQ(recorder.batches[0].texture, system->texture().get());
  EXPECT_EQ(recorder.batches[0].blend, stage::Blend::Alpha);
}

TEST_F(ParticleTest, AdditiveFilesDrawAdditive) {
  add({{"blendAdditive", 1}});
  driver.step(5);
  ASSERT_FALSE(recorder.batches.empty());
  EXPECT_EQ(recorder.batches[0].blend, stage::Blend::Additive);
}

TEST_F(ParticleTest, FreeParticlesStayBehindAMovingEmitterRelativeOnesFollow) {
  struct Case {
    ParticleSystem::PositionType type;
    float oldParticlesX;  // where the particles born before the move are drawn
  };
  constexpr Case kCases[] = {{ParticleSystem::PositionType::Free, 100}, {ParticleSystem::PositionType::Relative, 300}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.type == ParticleSystem::PositionType::Free ? "free" : "relative");
    // A lifespan of 10 s keeps every particle born before the move alive, and speed 0 keeps it
    // still, so only the position type decides where it is drawn.
    ParticleSystem* system = add({{"particleLifespan", 10}}, {100, 100});
    system->setPositionType(c.type);
    driver.step(15);
    const std::size_t before = system->particleCount();
    ASSERT_GT(before, 3u);
    system->setPosition(300, 100);
    driver.step(1);
    std::size_t atOldSpot = 0;
    // An emitter at y 100 is drawn at 640 - 100 = 540. Relative particles born after the move also
    // land at x 300, hence "at least" `before` in the check below.
    for (const Quad& q : quads())
      if (std::abs(q.centre.x - c.oldParticlesX) < 0.01f && std::abs(q.centre.y - 540) < 0.01f) ++atOldSpot;
    EXPECT_GE(atOldSpot, before);
    system->removeFromParent();
  }
}

TEST_F(ParticleTest, AFinishedBurstCanRemoveItself) {
  // About 10 particles are born in 0.1 s and the last dies near 0.6 s, or step 18. At step 10 the
  // emitter must still be in the scene, at step 25 it must be gone, and `system` then points at
  // nothing.
  ParticleSystem* system = add({{"duration", 0.1}, {"emissionRate", 100}});
  system->setAutoRemoveOnFinish(true);
  driver.step(10);
  EXPECT_EQ(scene().children().size(), 1u);
  driver.step(15);
  EXPECT_TRUE(scene().children().empty());
}

// Each stream is a temporary that closes at the end of its statement, so the files are complete
// before create() reads them. They cover a missing file, XML cut short, no dict, a word for a
// number, and a count too large or below zero.
TEST_F(ParticleTest, UnusableFilesGiveNothing) {
  std::ofstream(root() + "assets/particles/not_xml.plist") << "<plist><dict><key>speed";
  std::ofstream(root() + "assets/particles/no_dict.plist") << "<plist><array/></plist>";
  std::ofstream(root() + "assets/particles/word.plist")
      << "<plist><dict><key>speed</key><real>fast</real></dict></plist>";
  std::ofstream(root() + "assets/particles/huge.plist")
      << "<plist><dict><key>maxParticles</key><integer>100000000</integer></dict></plist>";
  std::ofstream(root() + "assets/particles/negative.plist")
      << "<plist><dict><key>maxParticles</key><integer>-5</integer></dict></plist>";
  constexpr const char* kFiles[] = {"particles/nowhere.plist", "particles/not_xml.plist", "particles/no_dict.plist",
                                    "particles/word.plist",    "particles/huge.plist",    "particles/negative.plist"};
  for (const char* name : kFiles) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(ParticleSystem::create(name));
  }
}

TEST_F(ParticleTest, TheGamesEffectFilesLoad) {
  // Moves the root from the test's own folder to the source tree. The macro has to be a string
  // literal, since it is joined to the path when compiled.
  stage::files().setRoot(TUTU_SOURCE_DIR "/assets/particles");
  constexpr const char* kFiles[] = {"particles/tinyExp.plist", "particles/explosion.plist", "Adloading/title.plist"};
  for (const char* name : kFiles) {
    SCOPED_TRACE(name);
    auto system = ParticleSystem::create(name);
    ASSERT_TRUE(system);
    EXPECT_GT(system->maxParticles(), 0u);
  }
}

}  // namespace
