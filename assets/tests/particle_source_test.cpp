// The particle sources: what the text format accepts and what it refuses before it becomes a plist.
#include <gtest/gtest.h>

#include <map>
#include <pugixml.hpp>

#include "particles/plist.h"

namespace assets {
namespace {

// Runs particle texts through parseParticleSource, which lays their "key = value" lines over
// particleDefaults() and throws std::runtime_error on input it refuses. One test follows an
// accepted source through toPlist and reads the XML back to compare tags and values; the
// parameterised one checks that each refusal names the file and the reason.
const char* const kMinimal = "textureFileName = particle_star.png\n";

TEST(ParticleSource, OverridesDefaultsAndWritesATypedDictionary) {
  ParticleSource s = parseParticleSource(
      std::string(kMinimal) + "maxParticles = 30\n# note\nduration = 0.7\n", "t.txt", particleDefaults());
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(toPlist(s).c_str()));
  pugi::xml_node dict = doc.child("plist").child("dict");
  ASSERT_TRUE(dict);
  std::map<std::string, std::pair<std::string, std::string>> entries;  // key -> (tag, text)
  // A plist dict is a flat run of key and value siblings, so the value is the node right after its
  // key. pugixml drops whitespace-only text by default, so indentation does not get in between.
  for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
    pugi::xml_node v = k.next_sibling();
    entries[k.text().get()] = {v.name(), v.text().get()};
  }
  EXPECT_EQ(entries["maxParticles"], (std::pair<std::string, std::string>{"integer", "30"}));
  EXPECT_EQ(entries["duration"], (std::pair<std::string, std::string>{"real", "0.7"}));
  EXPECT_EQ(entries["textureFileName"], (std::pair<std::string, std::string>{"string", "particle_star.png"}));
  EXPECT_EQ(entries["blendFuncSource"].first, "integer");
  // Equal counts mean that the overrides replaced defaults and added no keys.
  EXPECT_EQ(entries.size(), particleDefaults().values.size());
}

struct Refusal {
  const char* name;
  const char* text;
  const char* message;
};
void PrintTo(const Refusal& c, std::ostream* os) {
  *os << c.name;
}

class ParticleSourceRefuses : public testing::TestWithParam<Refusal> {};

TEST_P(ParticleSourceRefuses, WithFileLineAndReason) {
  try {
    parseParticleSource(GetParam().text, "bad.txt", particleDefaults());
    // Reached only when nothing was thrown. An exception of another type is not caught here, and
    // gtest reports it as a failure.
    FAIL() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("bad.txt:"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

// Apart from the cases about the texture or the missing "=", each text starts with a valid texture
// line, so the second line is the sole reason for refusal. The names become test names and must
// stay unique, without spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParticleSourceRefuses,
    testing::Values(Refusal{"typo", "textureFileName = a.png\nmaxParticle = 3\n", "unknown key"},
                    Refusal{"not_a_number", "textureFileName = a.png\nspeed = fast\n", "needs a number"},
                    Refusal{"fraction_for_integer", "textureFileName = a.png\nmaxParticles = 2.5\n",
                            "an integer"},
                    Refusal{"endless", "textureFileName = a.png\nduration = -1\n", "0.5 to 1.5"},
                    Refusal{"too_long", "textureFileName = a.png\nduration = 3\n", "0.5 to 1.5"},
                    Refusal{"no_texture", "duration = 1\n", "textureFileName"},
                    Refusal{"texture_path", "textureFileName = ../a.png\n", "textureFileName"},
                    Refusal{"emitter", "textureFileName = a.png\nemitterType = 2\n", "emitterType"},
                    Refusal{"blend", "textureFileName = a.png\nblendFuncSource = 5\n", "blend factor"},
                    Refusal{"no_equals", "textureFileName a.png\n", "key = value"},
                    Refusal{"no_particles", "textureFileName = a.png\nmaxParticles = 0\n", "maxParticles"}),
    [](const testing::TestParamInfo<Refusal>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace assets
