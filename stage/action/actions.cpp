// Property changes of the concrete actions.
#include "stage/action/actions.h"

#include <cmath>

#include "stage/node/node.h"

namespace stage {

// The interval actions here read the target's property when they start and, in update, write the
// start value plus the share t of the change. Results depend on t alone and not on the step
// before, so a t that repeats or goes back, as under an easing curve, causes no drift.
void MoveTo::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  start_ = target->position();
}
void MoveTo::update(float t) { target_->setPosition(start_ + (goal_ - start_) * t); }

void MoveBy::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  start_ = target->position();
}
void MoveBy::update(float t) { target_->setPosition(start_ + delta_ * t); }

void ScaleTo::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  startX_ = target->scaleX();
  startY_ = target->scaleY();
}
void ScaleTo::update(float t) { target_->setScale(startX_ + (goalX_ - startX_) * t, startY_ + (goalY_ - startY_) * t); }

void ScaleBy::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  startX_ = target->scaleX();
  startY_ = target->scaleY();
}
void ScaleBy::update(float t) {
  // With start 2 and factor 3, t = 0.5 gives 2 * (1 + 2 * 0.5) = 4 and t = 1 gives 6.
  target_->setScale(startX_ * (1 + (factorX_ - 1) * t), startY_ * (1 + (factorY_ - 1) * t));
}

void RotateBy::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  start_ = target->rotation();
}
void RotateBy::update(float t) { target_->setRotation(start_ + delta_ * t); }

void RotateTo::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  start_ = target->rotation();
}
// Takes no shortest way round: from 350 to 10 the angle runs down through 180.
void RotateTo::update(float t) { target_->setRotation(start_ + (goal_ - start_) * t); }

void FadeTo::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  start_ = target->opacity();
}
void FadeTo::update(float t) {
  // Computed in float and rounded at the end: from 255 to 0, t = 0.5 gives 127.5, which lround
  // makes 128.
  const float v = static_cast<float>(start_) + static_cast<float>(goal_ - start_) * t;
  target_->setOpacity(static_cast<int>(std::lround(v)));
}

void Show::perform() { target_->setVisible(true); }
void Hide::perform() { target_->setVisible(false); }
void Place::perform() { target_->setPosition(where_); }

}  // namespace stage
