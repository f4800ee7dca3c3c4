// The grown-up check: a question, four numbers, a way back.
#include "host/parental_gate.h"

#include <algorithm>
#include <cstdlib>

#include "host/host_tables.h"
#include "host/modal_card.h"

namespace tutu::host {

namespace {

constexpr const char* kNumberWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
// Both terms from 3 to 9, so the sum (6..18) needs reading and a little sum, not a glance.
constexpr int kSmallest = 3, kTermCount = 7;
// Wrong choices sit near the answer, so counting dots or guessing by size does not help.
constexpr int kNearby[] = {-3, -2, -1, 1, 2, 3};

}  // namespace

ParentalGate::ParentalGate(PauseHold& pause, Picker pick) : pause_(pause), pick_(std::move(pick)) {}

ParentalGate::~ParentalGate() {
  if (shown()) pause_.release();
}

int ParentalGate::pick(int n) const { return pick_ ? pick_(n) % n : std::rand() % n; }

bool ParentalGate::ask(std::function<void()> passed) {
  if (shown() || !passed) return false;
  const int a = kSmallest + pick(kTermCount), b = kSmallest + pick(kTermCount);
  answer_ = a + b;
  question_ = std::string(kNumberWords[a]) + " plus " + kNumberWords[b];
  // The answer and three distinct neighbours, the answer at a random place.
  std::array<int, 6> near{};
  std::copy(std::begin(kNearby), std::end(kNearby), near.begin());
  for (int i = 5; i > 0; --i) std::swap(near[static_cast<std::size_t>(i)], near[static_cast<std::size_t>(pick(i + 1))]);
  const auto at = static_cast<std::size_t>(pick(4));
  for (std::size_t i = 0, n = 0; i < choices_.size(); ++i) choices_[i] = i == at ? answer_ : answer_ + near[n++];
  passed_ = std::move(passed);
  open_ = true;
  pressed_ = -2;
  pause_.acquire();
  return true;
}

void ParentalGate::choose(int value) {
  if (!shown()) return;
  auto reward = std::move(passed_);
  close();
  if (value == answer_) reward();
}

void ParentalGate::close() {
  if (!open_) return;
  open_ = false;
  passed_ = nullptr;
  pressed_ = -2;
  pause_.release();
}

int ParentalGate::targetAt(stage::Vec2 pixel, stage::Size frame) const {
  const ModalCard m = ModalCard::forFrame(frame);
  if (m.close.contains(pixel)) return -1;
  for (int i = 0; i < 4; ++i)
    if (m.button(i, 4).contains(pixel)) return i;
  return -2;
}

bool ParentalGate::touchBegan(stage::Vec2 pixel, stage::Size frame) {
  if (!shown()) return false;
  pressed_ = targetAt(pixel, frame);
  return true;  // nothing under the gate hears a touch while it shows
}

void ParentalGate::touchEnded(stage::Vec2 pixel, stage::Size frame) {
  const int pressed = pressed_;
  pressed_ = -2;
  if (!shown() || pressed == -2 || targetAt(pixel, frame) != pressed) return;
  if (pressed == -1) return close();
  choose(choices_[static_cast<std::size_t>(pressed)]);
}

void ParentalGate::draw(stage::Renderer& r) {
  if (!shown()) return;
  const stage::Size frame{static_cast<float>(r.pixelWidth()), static_cast<float>(r.pixelHeight())};
  const ModalCard m = ModalCard::forFrame(frame);
  m.drawBase(r, frame, true);
  const stage::Vec2 c = m.card.centre();
  title_.draw(r, texts::gateTitle, {c.x, m.card.y + m.card.h * 0.2f}, m.card.h * 0.08f, colors::cardText);
  line_.draw(r, question_, {c.x, m.card.y + m.card.h * 0.42f}, m.card.h * 0.11f, colors::cardText);
  for (std::size_t i = 0; i < choices_.size(); ++i) {
    const PixelRect button = m.button(static_cast<int>(i), 4);
    fillRoundedRect(r, button, button.h * 0.3f, colors::watchButton);
    numbers_[i].draw(r, std::to_string(choices_[i]), button.centre(), button.h * 0.5f, colors::closeCross);
  }
}

}  // namespace tutu::host
