// The decode queue and the capture writer for a single thread. A decode is a deferred task:
// it runs when the frame asks for its picture (the future's get()), or earlier, when the time
// left between frames reaches it; a picture file is read there a few rows at a time, so one
// large picture spreads over several frames. A picture about to be drawn goes before those
// for later.
#include "app/web/idle_work.h"

#include <SDL.h>

#include <chrono>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <utility>

#include "app/web/png_rows.h"
#include "stage/capture/capture_writer.h"
#include "stage/engine/engine_context.h"
#include "stage/resource/decode_pool.h"

namespace {

// Work that can stop when the time between frames is up and go on in the next.
class Stoppable {
 public:
  virtual ~Stoppable() = default;
  // Works until `end` (performance counter); true while some remains.
  virtual bool workUntil(Uint64 end) = 0;
  // False when what remains can only be done in one go.
  virtual bool canStop() = 0;
};

// A picture file's decode, taken a few rows at a time between frames, or all that is left at
// once when its picture is needed. A file that cannot be read by rows is decoded whole.
class FileDecode : public Stoppable {
 public:
  FileDecode(std::string path, int width, int height, std::function<stage::DecodedPicture()> whole)
      : path_(std::move(path)), width_(width), height_(height), whole_(std::move(whole)) {}

  bool workUntil(Uint64 end) override {
    // Rows between looks at the clock: a few hundred microseconds of a 2x background.
    constexpr int kRowsAtOnce = 16;
    if (!open()) return false;
    while (rows_->read(kRowsAtOnce))
      if (SDL_GetPerformanceCounter() >= end) return true;
    return false;
  }

  stage::DecodedPicture finish() { return open() ? rows_->finish() : whole_(); }
  bool canStop() override { return open(); }

 private:
  // Opened when first reached, so a queue of pictures holds no open files or pixels.
  bool open() {
    if (!tried_) {
      tried_ = true;
      rows_ = tutu::app::web::PngRows::open(path_, width_, height_);
    }
    return rows_ != nullptr;
  }

  std::string path_;
  int width_, height_;
  std::function<stage::DecodedPicture()> whole_;
  std::unique_ptr<tutu::app::web::PngRows> rows_;
  bool tried_ = false;
};

// Work in pieces (a scaled copy), as many pieces as fit, or all that is left when the frame
// needs it.
class Pieces : public Stoppable {
 public:
  Pieces(std::function<bool()> piece, std::function<stage::DecodedPicture()> result)
      : piece_(std::move(piece)), result_(std::move(result)) {}

  bool workUntil(Uint64 end) override {
    while (!done_ && !(done_ = !piece_()))
      if (SDL_GetPerformanceCounter() >= end) return true;
    return false;
  }
  bool canStop() override { return true; }

  stage::DecodedPicture finish() {
    while (!done_ && !(done_ = !piece_())) {
    }
    return result_();
  }

 private:
  std::function<bool()> piece_;
  std::function<stage::DecodedPicture()> result_;
  bool done_ = false;
};

struct Decode {
  std::shared_future<stage::DecodedPicture> done;
  std::shared_ptr<Stoppable> work;  // null: a decode that runs whole
};

// A deferred decode the frame has already run: waiting on it costs nothing.
bool isTaken(const std::shared_future<stage::DecodedPicture>& done) {
  return done.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace

namespace stage {

// The one thread: decodes wait in a queue until the frame asks for their picture or the time
// between frames reaches them.
struct DecodePool::Workers {
  std::deque<Decode> queue;

  void push(Decode decode, Turn turn) {
    if (turn == Turn::Next)
      queue.push_front(std::move(decode));
    else
      queue.push_back(std::move(decode));
  }
};

DecodePool::DecodePool() : workers_(std::make_unique<Workers>()) {}

DecodePool::~DecodePool() = default;

std::shared_future<DecodedPicture> DecodePool::add(std::function<DecodedPicture()> decode, Turn turn) {
  std::shared_future<DecodedPicture> done = std::async(std::launch::deferred, std::move(decode)).share();
  workers_->push({done, nullptr}, turn);
  return done;
}

// The one thread decodes.
int DecodePool::workerCount() const { return 1; }

std::shared_future<DecodedPicture> decodeInBackground(std::function<DecodedPicture()> decode, Turn turn) {
  return engineContext().decodes->add(std::move(decode), turn);
}

std::shared_future<DecodedPicture> decodeFileInBackground(const std::string& path, int width, int height,
                                                          std::function<DecodedPicture()> whole, Turn turn) {
  auto file = std::make_shared<FileDecode>(path, width, height, std::move(whole));
  std::shared_future<DecodedPicture> done =
      std::async(std::launch::deferred, [file] { return file->finish(); }).share();
  engineContext().decodes->workers().push({done, std::move(file)}, turn);
  return done;
}

std::shared_future<DecodedPicture> decodeInPieces(std::function<bool()> piece, std::function<DecodedPicture()> result,
                                                  Turn turn) {
  auto work = std::make_shared<Pieces>(std::move(piece), std::move(result));
  std::shared_future<DecodedPicture> done =
      std::async(std::launch::deferred, [work] { return work->finish(); }).share();
  engineContext().decodes->workers().push({done, std::move(work)}, turn);
  return done;
}

int decodeWorkerCount() { return engineContext().decodes->workerCount(); }

// Writes wait their turn in the time between frames, a piece at a time, or all at once when
// asked.
struct CaptureWriter::Workers {
  std::deque<std::function<bool()>> queue;
};

CaptureWriter::CaptureWriter() : workers_(std::make_unique<Workers>()) {}

CaptureWriter::~CaptureWriter() { finishAll(); }

void CaptureWriter::start(std::function<bool()> piece) { workers_->queue.push_back(std::move(piece)); }

void CaptureWriter::finishAll() {
  auto& writes = workers_->queue;
  while (!writes.empty()) {
    std::function<bool()> piece = std::move(writes.front());
    writes.pop_front();
    while (piece()) {
    }
  }
}

void writeCaptureInPieces(std::function<bool()> piece) { engineContext().captures->start(std::move(piece)); }

void finishCaptureWrites() { engineContext().captures->finishAll(); }

}  // namespace stage

namespace tutu::app::web {

namespace {

auto& decodes() { return stage::engineContext().decodes->workers().queue; }
auto& writes() { return stage::engineContext().captures->workers().queue; }

enum class Ran { Some, Nothing, NoRoom };

// One piece of work, or as much of a picture file or a photo's write as fits before `end`.
// Work that cannot stop halfway (a whole decode) waits when `roomForWhole` is false.
Ran runSome(Uint64 end, bool roomForWhole) {
  if (!decodes().empty()) {
    Decode& next = decodes().front();
    if (next.work && next.work->workUntil(end)) return Ran::Some;
    if (!roomForWhole && !(next.work && next.work->canStop()) && !isTaken(next.done)) return Ran::NoRoom;
    // What is left runs now; a decode the frame already asked for returns at once.
    std::shared_future<stage::DecodedPicture> done = std::move(next.done);
    decodes().pop_front();
    done.wait();
    return Ran::Some;
  }
  if (!writes().empty()) {
    // A photo's write, a band of rows a piece, for as long as the time lasts.
    while (writes().front()())
      if (SDL_GetPerformanceCounter() >= end) return Ran::Some;
    writes().pop_front();
    return Ran::Some;
  }
  return Ran::Nothing;
}

// A call that had no room for a whole piece leaves it to the next call, whatever that holds.
bool& leftWholeWork() {
  static bool left = false;
  return left;
}

}  // namespace

void runIdleWork(double seconds, bool roomForWhole) {
  const Uint64 perSecond = SDL_GetPerformanceFrequency();
  const Uint64 end = SDL_GetPerformanceCounter() + static_cast<Uint64>(seconds * static_cast<double>(perSecond));
  bool room = roomForWhole || leftWholeWork();
  leftWholeWork() = false;
  for (;;) {
    const Ran ran = runSome(end, room);
    if (ran == Ran::NoRoom) leftWholeWork() = true;
    if (ran != Ran::Some || SDL_GetPerformanceCounter() >= end) break;
    // One whole piece a call at most.
    room = false;
  }
}

bool hasIdleWork() { return hasDecodeWork() || !writes().empty(); }

bool hasDecodeWork() { return !decodes().empty(); }

}  // namespace tutu::app::web
