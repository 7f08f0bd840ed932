// The scene graph as one line of JSON, for scripts and tests.
#pragma once

#include <string>

namespace engine {

class Node;

// Every node is an object with type, image (where it shows one), x, y, sx, sy, rot, visible, z,
// order, color, opacity, box (scene coordinates) and children (in drawing order). Floats are
// printed so that they read back to the same value.
std::string dumpJson(const Node& root);

}  // namespace engine
