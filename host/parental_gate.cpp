// The grown-up check: what it is for, a sum in words, two answer boxes and a keypad.
#include "host/parental_gate.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

#include "host/host_tables.h"
#include "host/modal_card.h"

namespace tutu::host {

namespace {

// First term 10..39, second 2..9: the sum (12..48) always has two digits and needs reading.
constexpr int kFirstSmallest = 10, kFirstCount = 30;
constexpr int kSecondSmallest = 2, kSecondCount = 8;

// Keys in reading order: the top row 1..5, the bottom row 6..9 and 0.
constexpr int kKeysPerRow = 5;
constexpr int kKeyOrder[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};

// Where things sit on the card, as fractions of its height from its top.
constexpr float kTitleAt = 0.14f, kTitleHeight = 0.065f;
constexpr float kQuestionAt = 0.28f, kQuestionHeight = 0.1f;
constexpr float kAnswerTop = 0.36f, kAnswerSide = 0.15f;
constexpr float kKeyRowTops[2] = {0.56f, 0.76f};
constexpr float kKeyHeight = 0.16f;

std::size_t slotOf(int digit) {
  return static_cast<std::size_t>(std::find(std::begin(kKeyOrder), std::end(kKeyOrder), digit) - std::begin(kKeyOrder));
}

// The two answer boxes and the erase key beside them, centred on the card.
PixelRect answerBox(const ModalCard& m, int index) {
  const float side = m.card.h * kAnswerSide, gap = side * 0.25f;
  const float left = m.card.centre().x - side - gap / 2;
  return {left + static_cast<float>(index) * (side + gap), m.card.y + m.card.h * kAnswerTop, side, side};
}

// Shrinks a line that would run past the card's sides, to a whole pixel height so the font's
// size is whole too and the text keeps its measured width.
float fitted(OverlayText& text, const std::string& line, float height, float widest) {
  const float width = text.measure(line, height);
  return width > widest ? std::floor(height * widest / width) : height;
}

// A left arrow, so the erase key does not look like the way back.
void drawEraseArrow(stage::Renderer& r, const PixelRect& key) {
  const stage::Color c = colors::closeCross;
  const float left = key.x + key.w * 0.25f, right = key.x + key.w * 0.75f, tip = key.x + key.w * 0.48f;
  const float mid = key.y + key.h / 2, head = key.h * 0.2f, shaft = key.h * 0.06f;
  const stage::Vertex v[7] = {{left, mid, c, 0, 0},        {tip, mid - head, c, 0, 0},    {tip, mid + head, c, 0, 0},
                              {tip, mid - shaft, c, 0, 0}, {right, mid - shaft, c, 0, 0}, {right, mid + shaft, c, 0, 0},
                              {tip, mid + shaft, c, 0, 0}};
  const int indices[9] = {0, 1, 2, 3, 4, 5, 3, 5, 6};
  r.drawTriangles(nullptr, v, 7, indices, 9, stage::Blend::Alpha);
}

}  // namespace

std::string numberInWords(int n) {
  static constexpr const char* kUnits[] = {
      "zero", "one",    "two",    "three",    "four",     "five",    "six",     "seven",     "eight",    "nine",
      "ten",  "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
  static constexpr const char* kTens[] = {"",      "",      "twenty",  "thirty", "forty",
                                          "fifty", "sixty", "seventy", "eighty", "ninety"};
  n = std::clamp(n, 0, 99);
  std::string words = n < 20 ? kUnits[n] : kTens[n / 10];
  if (n >= 20 && n % 10) words += std::string("-") + kUnits[n % 10];
  // Every language has its own word for each number (vingt et un, einundzwanzig,
  // veintiuno): the English one is only the key of the catalogue's.
  return stage::trIn("number", words);
}

ParentalGate::Picker ParentalGate::seededPicker(std::uint32_t seed) {
  auto engine = std::make_shared<std::mt19937>(seed);
  return [engine](int n) { return std::uniform_int_distribution<int>(0, n - 1)(*engine); };
}

ParentalGate::ParentalGate(PauseHold& pause, Picker pick)
    : pause_(pause), pick_(pick ? std::move(pick) : seededPicker(std::random_device{}())) {}

ParentalGate::~ParentalGate() {
  if (shown()) pause_.release();
}

int ParentalGate::pick(int n) const { return std::clamp(pick_(n), 0, n - 1); }

const char* ParentalGate::purposeText() const {
  return stage::tr(purpose_ == GateFor::Store ? texts::gateForStore : texts::gateForUnlock);
}

bool ParentalGate::ask(GateFor purpose, std::function<void()> passed) {
  if (shown() || !passed) return false;
  const int a = kFirstSmallest + pick(kFirstCount), b = kSecondSmallest + pick(kSecondCount);
  answer_ = a + b;
  question_ = stage::trFormat(texts::gateSum, numberInWords(a), numberInWords(b));
  purpose_ = purpose;
  typed_.clear();
  passed_ = std::move(passed);
  open_ = true;
  pressed_ = kNothing;
  pause_.acquire();
  if (observer_) observer_(*this, true);
  return true;
}

void ParentalGate::press(int key) {
  if (!shown() || key < 0 || key >= kKeyCount) return;
  if (key == kErase) {
    typed_.clear();
    return;
  }
  typed_ += static_cast<char>('0' + key);
  if (typed_.size() == kDigits) choose(std::stoi(typed_));
}

void ParentalGate::choose(int value) {
  if (!shown()) return;
  auto reward = std::move(passed_);
  hide();
  if (value == answer_) reward();
}

void ParentalGate::close() {
  if (shown()) hide();
}

void ParentalGate::hide() {
  open_ = false;
  passed_ = nullptr;
  pressed_ = kNothing;
  pause_.release();
  if (observer_) observer_(*this, false);
}

PixelRect ParentalGate::keyRect(int key, stage::Size frame) {
  const ModalCard m = ModalCard::forFrame(frame);
  if (key == kErase) {
    PixelRect r = answerBox(m, 2);
    r.x += r.w * 0.25f;
    return r;
  }
  const std::size_t slot = slotOf(key);
  const float gap = m.card.w * 0.03f, left = m.card.x + m.card.w * 0.1f;
  const float width = (m.card.w * 0.8f - gap * (kKeysPerRow - 1)) / kKeysPerRow;
  const int column = static_cast<int>(slot) % kKeysPerRow, row = static_cast<int>(slot) / kKeysPerRow;
  return {left + static_cast<float>(column) * (width + gap), m.card.y + m.card.h * kKeyRowTops[row], width,
          m.card.h * kKeyHeight};
}

PixelRect ParentalGate::closeRect(stage::Size frame) { return ModalCard::forFrame(frame).close; }

int ParentalGate::targetAt(stage::Vec2 pixel, stage::Size frame) const {
  if (closeRect(frame).contains(pixel)) return kClose;
  for (int key = 0; key < kKeyCount; ++key)
    if (keyRect(key, frame).contains(pixel)) return key;
  return kNothing;
}

bool ParentalGate::touchBegan(stage::Vec2 pixel, stage::Size frame) {
  if (!shown()) return false;
  pressed_ = targetAt(pixel, frame);
  return true;  // nothing under the gate hears a touch while it shows
}

void ParentalGate::touchEnded(stage::Vec2 pixel, stage::Size frame) {
  const int pressed = pressed_;
  pressed_ = kNothing;
  if (!shown() || pressed == kNothing || targetAt(pixel, frame) != pressed) return;
  if (pressed == kClose) return close();
  press(pressed);
}

void ParentalGate::draw(stage::Renderer& r) {
  if (!shown()) return;
  const stage::Size frame{static_cast<float>(r.pixelWidth()), static_cast<float>(r.pixelHeight())};
  const ModalCard m = ModalCard::forFrame(frame);
  m.drawBase(r, frame, true);
  const float cx = m.card.centre().x, h = m.card.h;
  // Clear of the close button on the right, with a gap, and as far in on the left.
  const float widest = m.card.w - 2 * (m.card.x + m.card.w - m.close.x) - m.close.w;
  const std::string title = purposeText();
  title_.draw(r, title, {cx, m.card.y + h * kTitleAt}, fitted(title_, title, h * kTitleHeight, widest),
              colors::cardText);
  line_.draw(r, question_, {cx, m.card.y + h * kQuestionAt}, fitted(line_, question_, h * kQuestionHeight, widest),
             colors::cardText);
  for (int i = 0; i < static_cast<int>(kDigits); ++i) {
    const PixelRect box = answerBox(m, i);
    fillRoundedRect(r, box, box.h * 0.2f, colors::answerBox);
    if (static_cast<std::size_t>(i) < typed_.size())
      typedText_[static_cast<std::size_t>(i)].draw(r, typed_.substr(static_cast<std::size_t>(i), 1), box.centre(),
                                                   box.h * 0.7f, colors::cardText);
  }
  const PixelRect erase = keyRect(kErase, frame);
  fillRoundedRect(r, erase, erase.h / 2, colors::closeButton);
  drawEraseArrow(r, erase);
  for (int digit = 0; digit < 10; ++digit) {
    const PixelRect key = keyRect(digit, frame);
    fillRoundedRect(r, key, key.h * 0.3f, colors::watchButton);
    digits_[static_cast<std::size_t>(digit)].draw(r, std::to_string(digit), key.centre(), key.h * 0.55f,
                                                  colors::closeCross);
  }
}

}  // namespace tutu::host
