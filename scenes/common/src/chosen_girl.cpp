// The girl the two studios draw.
#include "scenes/common/chosen_girl.h"

#include "app/globals.h"

namespace {

constexpr std::int32_t kGirls = 3;

}  // namespace

std::int32_t chosen_girl() {
  return Girl_No >= 1 && Girl_No <= kGirls ? Girl_No : 1;
}
