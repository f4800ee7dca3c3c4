// End-to-end headless runs through the program's own entry point: the script drives the real
// game, and the trace and the shots are what a test or a demo would read.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <jansson.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_loop.h"
#include "app/headless_run.h"
#include "app/script_runner.h"
#include "host/host_options.h"
#include "stage/text/language.h"

namespace tutu::app {
namespace {

namespace fs = std::filesystem;

using Json = std::unique_ptr<json_t, decltype(&json_decref)>;

std::string text(const json_t* line, const char* key) {
  const json_t* v = json_object_get(line, key);
  return json_is_string(v) ? json_string_value(v) : "";
}

class HeadlessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tutu-app-test-XXXXXX";
    dir_ = ::mkdtemp(pattern);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Runs `script` headless at the given frame size and keeps the trace's lines.
  int run(const std::string& script, int width = 960, int height = 640, std::string dataDir = "") {
    std::ofstream(dir_ / "run.script") << script;
    return runScriptAt((dir_ / "run.script").string(), width, height, dataDir);
  }
  int runScriptAt(const std::string& script, int width = 960, int height = 640, std::string dataDir = "") {
    HeadlessOptions o;
    o.launch.assetsDir = TUTU_ASSET_ROOT;
    o.launch.dataDir = dataDir.empty() ? (dir_ / "data").string() : dataDir;
    o.launch.host = host_;
    o.launch.host.bannerDelay = 0.5;
    o.launch.language = language_;
    o.width = width;
    o.height = height;
    o.script = script;
    o.trace = (dir_ / "trace.jsonl").string();
    o.shots = (dir_ / "shots").string();
    o.stepTimes = stepTimes_;
    const int status = runHeadless(o);
    std::ifstream in(dir_ / "trace.jsonl");
    keepLines(in);
    return status;
  }
  void keepLines(std::istream& in) {
    lines_.clear();
    for (std::string line; std::getline(in, line);) {
      json_error_t error;
      json_t* parsed = json_loads(line.c_str(), 0, &error);
      EXPECT_TRUE(json_is_object(parsed)) << "not a JSON object: " << line;
      if (parsed) lines_.emplace_back(parsed, &json_decref);
    }
  }

  std::vector<const json_t*> events(const std::string& ev) const {
    std::vector<const json_t*> found;
    for (const auto& l : lines_)
      if (text(l.get(), "ev") == ev) found.push_back(l.get());
    return found;
  }
  std::vector<std::string> sceneNames() const {
    std::vector<std::string> names;
    for (const json_t* l : events("scene")) names.push_back(text(l, "name"));
    return names;
  }

  fs::path dir_;
  host::HostOptions host_;
  std::string language_;   // --lang; empty: the environment's
  std::string stepTimes_;  // --step-times; empty: none
  std::vector<Json> lines_;
};

TEST_F(HeadlessRun, LaunchWritesDefaultsAsksForTheBannerAndStartsWithThePolicy) {
  ASSERT_EQ(run("print @\n"), kExitOk);

  const auto scenes = sceneNames();
  ASSERT_FALSE(scenes.empty());
  EXPECT_EQ(scenes.front(), "Policy");

  const auto sends = events("send");
  ASSERT_FALSE(sends.empty());
  EXPECT_EQ(text(sends.front(), "name"), "loadAdMobBanner");
  EXPECT_EQ(json_object_size(json_object_get(sends.front(), "params")), 0u);

  // The launch defaults, each with its type, before the banner request goes out.
  struct Default {
    const char* key;
    const char* json;
  };
  const Default defaults[] = {
      {"scaleY", "false"},        {"adData", "0"},           {"soundState", "true"}, {"touchState", "true"},
      {"bannerAllowed", "false"}, {"useCase", "2"},          {"load", "5"},          {"show", "1"},
      {"isAdLoaded", "false"},    {"unityAdLoaded", "false"}};
  for (const auto& d : defaults) {
    const json_t* written = nullptr;
    for (const json_t* s : events("store"))
      if (text(s, "key") == d.key) written = s;
    ASSERT_NE(written, nullptr) << d.key;
    Json expected(json_loads(d.json, JSON_DECODE_ANY, nullptr), &json_decref);
    EXPECT_TRUE(json_equal(json_object_get(written, "value"), expected.get())) << d.key;
    EXPECT_LT(json_real_value(json_object_get(written, "t")), 1e-9) << d.key;
  }

  const auto nodes = events("node");
  ASSERT_FALSE(nodes.empty());
  EXPECT_EQ(text(nodes[0], "path"), "Policy");
  EXPECT_TRUE(json_is_true(json_object_get(nodes[0], "visible")));
  EXPECT_EQ(json_integer_value(json_object_get(nodes[0], "opacity")), 255);
}

// Menu, hub and dress-up in each language: every line the dancer says comes from that
// language's recordings, and none is missing.
TEST_F(HeadlessRun, EachLanguageSpeaksWithItsOwnVoice) {
  const std::vector<std::string> languages = stage::availableLanguages(TUTU_ASSET_ROOT);
  ASSERT_EQ(languages, (std::vector<std::string>{"de", "en", "es", "fr", "it", "nl", "pl", "pt_BR"}));
  for (const std::string& language : languages) {
    language_ = language;
    ASSERT_EQ(run("wait 9\nexpect-scene MainMenu\ntap @playBtn\nwait 6\nexpect-scene GamePlaySceneSelection\n"
                  "tap @two\nwait 4\nexpect-scene GamePlaySceneDressUp\n"),
              kExitOk)
        << language;
    const std::string folder = "lang/" + language + "/";
    std::vector<std::string> spoken;
    for (const json_t* sound : events("sound")) {
      if (text(sound, "kind") != "effect") continue;
      const std::string played = text(sound, "played");
      EXPECT_FALSE(played.empty()) << language << ": " << text(sound, "file") << " found no file";
      if (played.rfind("lang/", 0) == 0) {
        EXPECT_EQ(played.rfind(folder, 0), 0u) << language << " played " << played;
        spoken.push_back(played.substr(folder.size()));
      }
    }
    for (const char* line : {"sounds/welcome.mp3", "sounds/dress-up/speaking/start.mp3"})
      EXPECT_NE(std::find(spoken.begin(), spoken.end(), line), spoken.end()) << language << " never said " << line;
  }
}

TEST_F(HeadlessRun, ThePolicyHandsOverToTheSplash) {
  ASSERT_EQ(run("wait 0.3\nexpect-scene Policy\nwait 1.2\nexpect-scene Splash\n"), kExitOk);
  const auto scenes = sceneNames();
  ASSERT_GE(scenes.size(), 2u);
  EXPECT_EQ(scenes[0], "Policy");
  EXPECT_EQ(scenes[1], "Splash");
  // Entered when the fade starts, 0.4 s in.
  const json_t* splash = events("scene")[1];
  EXPECT_NEAR(json_real_value(json_object_get(splash, "t")), 0.4, 0.05);
}

// What each step cost, for setting the browser's frame times beside the native ones: one
// line a step the script took (a wait's frames, a tap's two), with its scene.
TEST_F(HeadlessRun, StepTimesHaveALineForEveryStep) {
  stepTimes_ = (dir_ / "steps.txt").string();
  ASSERT_EQ(run("wait 1\ntap 480 320\n"), kExitOk);
  std::ifstream in(stepTimes_);
  std::vector<std::string> scenes;
  std::string scene;
  for (double ms; in >> scene >> ms;) {
    scenes.push_back(scene);
    EXPECT_GE(ms, 0);
  }
  EXPECT_TRUE(in.eof());
  ASSERT_EQ(scenes.size(), 32u);
  EXPECT_EQ(scenes.front(), "Policy");
}

TEST_F(HeadlessRun, HostRepliesAndSettingsWritesAreTraced) {
  ASSERT_EQ(run("host returnFromUnity bundleid=10\nset adImagePath string none here\nwait 0.1\n"), kExitOk);
  const auto replies = events("reply");
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(text(replies[0], "name"), "returnFromUnity");
  EXPECT_EQ(text(json_object_get(replies[0], "params"), "bundleid"), "10");
  bool stored = false, video = false;
  for (const json_t* s : events("store")) {
    stored = stored || (text(s, "key") == "adImagePath" && text(s, "value") == "none here");
    video = video || (text(s, "key") == "video10Viewed" && json_is_true(json_object_get(s, "value")));
  }
  EXPECT_TRUE(stored);
  EXPECT_TRUE(video) << "the game stores what the reply says";
}

TEST_F(HeadlessRun, AMissingNodeIsAnErrorWithStatusTwo) {
  EXPECT_EQ(run("wait 0.1\ntap @noSuchButton\nwait 5\n"), kExitScriptError);
  ASSERT_FALSE(lines_.empty());
  const json_t* last = lines_.back().get();
  EXPECT_EQ(text(last, "ev"), "error");
  EXPECT_NE(text(last, "message").find("noSuchButton"), std::string::npos);
  EXPECT_NE(text(last, "message").find("line 2"), std::string::npos);
  EXPECT_LT(json_real_value(json_object_get(last, "t")), 1.0) << "the run stops at the bad line";
}

TEST_F(HeadlessRun, ABadLineStopsTheScriptBeforeAnythingRuns) {
  EXPECT_EQ(run("wait 1\nwiggle @face\n"), kExitScriptError);
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_EQ(text(lines_[0].get(), "ev"), "error");
  EXPECT_NE(text(lines_[0].get(), "message").find("line 2"), std::string::npos);
}

TEST_F(HeadlessRun, AWrongSceneStopsWithStatusThree) {
  EXPECT_EQ(run("expect-scene MainMenu\nwait 5\n"), kExitWrongScene);
  ASSERT_FALSE(lines_.empty());
  EXPECT_EQ(text(lines_.back().get(), "ev"), "error");
  EXPECT_NE(text(lines_.back().get(), "message").find("Policy"), std::string::npos);
}

// A second finger is a touch of its own: it taps the lipstick while the first holds the
// blusher on her cheek, and the grid shows the lipsticks. Each finger's commands are checked
// against its own state.
TEST_F(HeadlessRun, ASecondFingerTapsWhileTheFirstHolds) {
  host_.interstitials = false;
  const std::string toMakeUp =
      "wait 9\nexpect-scene MainMenu\ntap @playBtn\nwait 1.2\ntap @three\nwait 2.5\n"
      "expect-scene GamePlaySceneMakeUp\ntap @btn0\nwait 1\ntap @icon_blush_1\nwait 0.5\n";
  ASSERT_EQ(run(toMakeUp + "down @foam\nwiggle @dummy4 10\ntap2 @btn1\nup\nprint @icon_lipstick_1\n"
                           "print @icon_blush_1\n"),
            kExitOk);
  const auto nodes = events("node");
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_TRUE(json_is_true(json_object_get(nodes[0], "visible"))) << "the second finger chose the lipsticks";
  EXPECT_FALSE(json_is_true(json_object_get(nodes[1], "visible")));

  const struct {
    const char* lines;
    const char* error;
  } wrong[] = {
      {"up2\n", "up2 without its finger down"},
      {"down @foam\ndown @foam\n", "down while its finger is down (add 'up')"},
      {"down2 @foam\ntap2 @btn1\n", "tap2 while its finger is down (add 'up2')"},
      {"down @foam\nwiggle3 @dummy4 2\n", "wiggle3 without its finger down (add 'down3')"},
  };
  for (const auto& w : wrong) {
    EXPECT_EQ(run(toMakeUp + w.lines), kExitScriptError) << w.lines;
    ASSERT_FALSE(lines_.empty());
    EXPECT_NE(text(lines_.back().get(), "message").find(w.error), std::string::npos)
        << w.lines << " -> " << text(lines_.back().get(), "message");
  }
}

// A script path that names no readable page of text: before, a folder ended the program with
// an uncaught exception, a pipe waited forever and an endless device grew without limit.
TEST_F(HeadlessRun, AScriptThatIsNoTextFileIsAnErrorWithStatusTwo) {
  ::mkfifo((dir_ / "pipe").c_str(), 0600);
  struct Case {
    std::string path;
    const char* why;
  };
  const Case cases[] = {
      {"/etc", "folder"},
      {(dir_ / "pipe").string(), "not a regular file"},
      {"/dev/zero", "not a regular file"},
      {(dir_ / "none.script").string(), "no such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(runScriptAt(c.path), kExitScriptError);
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_EQ(text(lines_[0].get(), "ev"), "error");
    const std::string message = text(lines_[0].get(), "message");
    EXPECT_NE(message.find("cannot read the script " + c.path), std::string::npos) << message;
    EXPECT_NE(message.find(c.why), std::string::npos) << message;
  }
}

// What the settings store finds wrong when the game starts is in the trace, not only on the
// terminal.
TEST_F(HeadlessRun, SettingsTroubleAtLaunchIsAnErrorInTheTrace) {
  fs::create_directories(dir_ / "data");
  std::ofstream(dir_ / "data" / "settings.json") << "{\"video10Viewed\": tr";
  ASSERT_EQ(run("wait 0.1\n"), kExitOk);
  const auto errors = events("error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(text(errors[0], "message").find("settings.json is damaged"), std::string::npos)
      << text(errors[0], "message");
  EXPECT_TRUE(fs::exists(dir_ / "data" / "settings.json.corrupt"));
}

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Runs the tutu program itself and gives its exit status (-1 when it did not exit normally).
int runProgram(const std::vector<std::string>& args) {
  std::vector<char*> argv{const_cast<char*>(TUTU_PROGRAM)};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawn(&pid, TUTU_PROGRAM, nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Runs the tutu program on a disk that takes no file past `fileBytes` (the trace goes to a
// pipe, which has no such limit); gives its exit status and keeps its trace.
int runProgramOnAFullDisk(const std::vector<std::string>& args, long fileBytes, std::string& trace) {
  int out[2];
  if (::pipe(out) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the program
    const rlimit limit{static_cast<rlim_t>(fileBytes), static_cast<rlim_t>(fileBytes)};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::vector<char*> argv{const_cast<char*>(TUTU_PROGRAM)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(TUTU_PROGRAM, argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  char buffer[4096];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) trace.append(buffer, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Before, a shot on a full disk left a short file under its name and the run said all was well.
TEST_F(HeadlessRun, AShotOnAFullDiskFailsWithStatusOneAndLeavesNoPicture) {
  std::ofstream(dir_ / "shot.script") << "wait 0.1\nshot full\n";
  std::string trace;
  EXPECT_EQ(
      runProgramOnAFullDisk({"--headless", "--assets", TUTU_ASSET_ROOT, "--data", (dir_ / "data").string(), "--script",
                             (dir_ / "shot.script").string(), "--trace", "-", "--shots", (dir_ / "shots").string()},
                            1024, trace),
      kExitFailure);
  std::istringstream in(trace);
  keepLines(in);
  const auto errors = events("error");
  ASSERT_FALSE(errors.empty()) << trace;
  EXPECT_NE(text(errors.back(), "message").find("could not write"), std::string::npos) << trace;
  EXPECT_TRUE(fs::is_empty(dir_ / "shots")) << "no picture, whole or not, and no temporary file";
}

// The same command from the same fresh start gives the same trace and the same pictures, also
// when the game takes a photo, whose file is written on a worker however long that takes.
TEST_F(HeadlessRun, TheProgramRepeatsARunWithAPhotoExactly) {
  std::ofstream(dir_ / "photo.script")
      << "wait 9\nexpect-scene MainMenu\ntap @playBtn\nwait 1.2\nexpect-scene GamePlaySceneSelection\n"
         "tap @one\nwait 2\nexpect-scene GamePlaySceneSpa\ntap @camera\nwait 0.5\nshot photo\n";
  struct Outcome {
    std::string trace, shot, photo;
  };
  std::vector<Outcome> outcomes;
  for (int i = 0; i < 3; ++i) {
    const fs::path runDir = dir_ / ("run" + std::to_string(i));
    fs::create_directories(runDir);
    // Small frames keep three runs quick; every run starts from an empty store.
    ASSERT_EQ(runProgram({"--headless", "--size", "480x320", "--no-interstitials", "--assets", TUTU_ASSET_ROOT,
                          "--data", (runDir / "data").string(), "--pictures", (runDir / "pictures").string(),
                          "--script", (dir_ / "photo.script").string(), "--trace", (runDir / "trace.jsonl").string(),
                          "--shots", (runDir / "shots").string()}),
              kExitOk)
        << "run " << i;
    outcomes.push_back({contents(runDir / "trace.jsonl"), contents(runDir / "shots" / "photo.png"),
                        contents(runDir / "data" / "GalleryImageName.png")});
  }
  // The photo is ready on the frame after the shutter sounds, not whenever its writer is done.
  double shutter = -1, captured = -1;
  std::istringstream lines(outcomes[0].trace);
  for (std::string line; std::getline(lines, line);) {
    Json parsed(json_loads(line.c_str(), 0, nullptr), &json_decref);
    const double t = json_real_value(json_object_get(parsed.get(), "t"));
    if (text(parsed.get(), "file") == "sounds/camera.mp3") shutter = t;
    if (text(parsed.get(), "ev") == "capture" && json_is_true(json_object_get(parsed.get(), "ok"))) captured = t;
  }
  ASSERT_GE(shutter, 0) << outcomes[0].trace;
  ASSERT_GE(captured, 0) << outcomes[0].trace;
  EXPECT_NEAR(captured - shutter, HeadlessLoop::kFrame, 1e-3);
  ASSERT_FALSE(outcomes[0].shot.empty());
  ASSERT_FALSE(outcomes[0].photo.empty());
  for (int i = 1; i < 3; ++i) {
    EXPECT_EQ(outcomes[i].trace, outcomes[0].trace) << "run " << i;
    EXPECT_TRUE(outcomes[i].shot == outcomes[0].shot) << "run " << i << ": the screenshots differ";
    EXPECT_TRUE(outcomes[i].photo == outcomes[0].photo) << "run " << i << ": the photos differ";
  }
}

struct Picture {
  SDL_Surface* surface = nullptr;
  explicit Picture(const fs::path& path) {
    if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
      surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~Picture() { SDL_FreeSurface(surface); }
  // The pixel at a fraction of the width and height.
  SDL_Color at(double fx, double fy) const {
    const int x = static_cast<int>(fx * (surface->w - 1)), y = static_cast<int>(fy * (surface->h - 1));
    const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
};

TEST_F(HeadlessRun, AShotIsTheWholeCanvasStretchedOntoTheFrame) {
  // The same moment at the design size and at a wider, taller frame.
  const std::string script = "wait 3\nshot splash\n";
  ASSERT_EQ(run(script, 960, 640), kExitOk);
  fs::rename(dir_ / "shots" / "splash.png", dir_ / "design.png");
  ASSERT_EQ(run(script, 1620, 1080), kExitOk);

  const Picture design(dir_ / "design.png"), big(dir_ / "shots" / "splash.png");
  ASSERT_TRUE(design.surface && big.surface);
  EXPECT_EQ(design.surface->w, 960);
  EXPECT_EQ(design.surface->h, 640);
  EXPECT_EQ(big.surface->w, 1620);
  EXPECT_EQ(big.surface->h, 1080);

  // Stretched, not cropped or letterboxed: every place of the canvas lands at the same
  // fraction of both frames. Samples sit where the picture is flat, so edges do not count.
  int matching = 0, differing = 0, lit = 0;
  for (int i = 1; i < 20; ++i) {
    for (int j = 1; j < 20; ++j) {
      const SDL_Color a = design.at(i / 20.0, j / 20.0), b = big.at(i / 20.0, j / 20.0);
      const int d = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
      (d <= 24 ? matching : differing) += 1;
      if (a.r + a.g + a.b > 60) ++lit;
    }
  }
  EXPECT_GT(lit, 100) << "the splash shows something, not a black frame";
  EXPECT_GE(matching, 19 * 19 * 9 / 10) << differing << " of the samples differ";
}

TEST_F(HeadlessRun, ARelativeDataFolderStillShowsThePhotoPreview) {
  // The writable folder is made absolute at start, so the preview finds the picture the
  // capture wrote, whatever the working folder is when it loads.
  const fs::path before = fs::current_path();
  fs::current_path(dir_);
  const std::string script =
      "wait 10\ntap @playBtn\nwait 6\ntap @one\nwait 7\nexpect-scene GamePlaySceneSpa\ntap @camera\nwait 1\n"
      "print @photoPreview\n";
  const int status = run(script, 960, 640, "relative-data");
  fs::current_path(before);
  ASSERT_EQ(status, kExitOk);
  EXPECT_TRUE(events("error").empty());
  const auto printed = events("node");
  ASSERT_EQ(printed.size(), 1u);
  const std::string picture = text(printed.front(), "picture");
  EXPECT_EQ(picture, (dir_ / "relative-data" / "GalleryImageName.png").string());
  EXPECT_TRUE(fs::exists(picture));
}

// The family host's gate seen as the child and the grown-up see it: in the trace with its
// question and the taps that answer it, in the shots over the game, and driven by a script.
TEST_F(HeadlessRun, TheGateIsTracedShotAndPassedByItsTracedTaps) {
  host_.mode = host::HostMode::Family;
  host_.gateSeed = 11;
  const std::string toTheGate = "wait 9\nexpect-scene MainMenu\ntap @moreGames\n";
  ASSERT_EQ(run(toTheGate + "shot seen\nshot game game\nprint @\nback\nwait 1\n"), kExitOk);

  const json_t* shown = nullptr;
  bool hidden = false;
  for (const json_t* o : events("overlay")) {
    if (text(o, "name") != "gate") continue;
    if (json_is_true(json_object_get(o, "shown")))
      shown = o;
    else
      hidden = shown != nullptr;
  }
  ASSERT_NE(shown, nullptr) << "the gate's coming is traced";
  EXPECT_TRUE(hidden) << "the back key closed the gate, and that is traced";
  EXPECT_EQ(text(shown, "for"), "store");
  const std::string answer = text(shown, "answer");
  EXPECT_EQ(answer.size(), 2u);
  EXPECT_FALSE(text(shown, "question").empty());
  const json_t* taps = json_object_get(shown, "taps");
  ASSERT_EQ(json_array_size(taps), answer.size());

  // The back key was the gate's: the exit dialog did not come in under it.
  const double gateAt = json_real_value(json_object_get(shown, "t"));
  for (const json_t* m : events("send"))
    EXPECT_FALSE(text(m, "name") == "hideAd" && json_real_value(json_object_get(m, "t")) >= gateAt)
        << "the exit dialog opened under the gate";

  // What the child sees holds the gate's card in the middle; the game's own picture does not.
  const Picture seen(dir_ / "shots" / "seen.png"), game(dir_ / "shots" / "game.png");
  ASSERT_TRUE(seen.surface && game.surface);
  const SDL_Color card = seen.at(0.5, 0.2), under = game.at(0.5, 0.2);
  EXPECT_GT(card.r + card.g + card.b, 3 * 235) << "no card in the shot";
  EXPECT_NE(card.r + card.g + card.b, under.r + under.g + under.b);

  // `print @` lists the whole running scene, the panel's buttons among it.
  std::vector<std::string> paths;
  for (const json_t* n : events("node")) paths.push_back(text(n, "path"));
  EXPECT_EQ(paths.front(), "MainMenu");
  EXPECT_NE(std::find(paths.begin(), paths.end(), "MainMenu/mainAd/mainAd/privacyBtn"), paths.end());
  EXPECT_GT(paths.size(), 20u);

  // The same seed asks the same: the traced taps answer it and the store page opens.
  std::string script = toTheGate;
  for (std::size_t i = 0; i < json_array_size(taps); ++i) {
    const json_t* p = json_array_get(taps, i);
    script += "tap " + std::to_string(json_number_value(json_array_get(p, 0))) + " " +
              std::to_string(json_number_value(json_array_get(p, 1))) + "\n";
  }
  ASSERT_EQ(run(script + "wait 0.5\n"), kExitOk);
  EXPECT_EQ(events("url").size(), 1u) << "the right answer opened nothing";
}

}  // namespace
}  // namespace tutu::app
