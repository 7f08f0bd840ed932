// The scene graph as JSON: one object per node, children in drawing order.
#include "engine/dump.h"

#include <cstdio>

#include "engine/node.h"

namespace engine {

namespace {
void number(std::string& out, float v) {
  // Nine significant digits need at most 15 characters, as in -1.23456789e-38, so 32 bytes leave
  // room.
  char buf[32];
  // 9 significant digits read back to the same float; parked nodes print as 9.8e+11 and the like.
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  out += buf;
}

// Appends s as a JSON string, quotes included. Bytes from 0x80 up pass through unchanged, so UTF-8
// text stays intact.
void quoted(std::string& out, std::string_view s) {
  out += '"';
  for (char ch : s) {
    switch (ch) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        // Without the cast, a platform with signed char would see bytes from 0x80 up as negative
        // and escape them as control characters.
        if (static_cast<unsigned char>(ch) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", ch);
          out += buf;
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

// Writes one node and recurses into its children, appending to the same string. order is the
// node's index in its parent's list, and the root gets 0.
void node(std::string& out, const Node& n, int order) {
  out += "{\"type\":";
  quoted(out, n.typeName());
  if (auto image = n.imageName()) {
    out += ",\"image\":";
    quoted(out, *image);
  }
  const auto field = [&](const char* name, float v) {
    out += ",\"";
    out += name;
    out += "\":";
    number(out, v);
  };
  field("x", n.position().x);
  field("y", n.position().y);
  field("sx", n.scaleX());
  field("sy", n.scaleY());
  field("rot", n.rotation());
  out += n.isVisible() ? ",\"visible\":true" : ",\"visible\":false";
  out += ",\"z\":" + std::to_string(n.localZOrder());
  out += ",\"order\":" + std::to_string(order);
  const Color3B c = n.color();
  out += ",\"color\":[" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "]";
  out += ",\"opacity\":" + std::to_string(n.opacity());
  // The box is in scene coordinates, whereas x and y above are relative to the parent.
  const Rect box = n.sceneBoundingBox();
  out += ",\"box\":[";
  number(out, box.origin.x);
  out += ',';
  number(out, box.origin.y);
  out += ',';
  number(out, box.size.width);
  out += ',';
  number(out, box.size.height);
  out += "],\"children\":[";
  const auto& kids = n.children();
  for (std::size_t i = 0; i < kids.size(); ++i) {
    // The comma goes before each child except the first, so a leaf ends in an empty array.
    if (i) out += ',';
    node(out, *kids[i], static_cast<int>(i));
  }
  out += "]}";
}
}  // namespace

std::string dumpJson(const Node& root) {
  std::string out;
  node(out, root, 0);
  return out;
}

}  // namespace engine
