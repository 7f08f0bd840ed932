// Reporting each missing asset once.
#include "engine/missing_once.h"

namespace engine {

void MissingOnce::missing(std::string_view file) {
  if (reported_.emplace(file).second) out_.missing(file);
}

}  // namespace engine
