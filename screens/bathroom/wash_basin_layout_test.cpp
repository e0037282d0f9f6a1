// The picture generator's composite of the wash basin (assets/images/scenes/washbasin.txt) shows
// the close-up as the screen lays it out: every object it lists stands where the screen puts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "screens/bathroom/bathroom_test_support.h"
#include "screens/scene_flow.h"

namespace {

struct Scene_Object {
    std::string image, parent;
    eng::Vec2 at;
    int line = 0;
};

// One word, or a quoted name with blanks.
std::string word(std::istringstream& in) {
    in >> std::ws;
    std::string w;
    if (in.peek() == '"') {
        in.get();
        std::getline(in, w, '"');
    } else {
        in >> w;
    }
    return w;
}

std::vector<Scene_Object> readScene(const std::string& path) {
    std::ifstream file(path);
    EXPECT_TRUE(file) << path;
    std::vector<Scene_Object> out;
    std::string text;
    for (int n = 1; std::getline(file, text); ++n) {
        std::istringstream in(text);
        Scene_Object o;
        o.image = word(in);
        if (o.image.empty() || o.image[0] == '#' || o.image == "title" || o.image == "sheet") continue;
        o.line = n;
        std::string key;
        while (!(key = word(in)).empty()) {
            if (key == "at") in >> o.at.x >> o.at.y;
            if (key == "in") o.parent = word(in);
        }
        out.push_back(o);
    }
    return out;
}

std::string imageOf(const eng::Node* n) {
    return n ? std::string(n->imageName()) : "";
}

// Every picture of the layer (sprites, the progress bar), its children too.
void collect(const eng::Node& n, std::vector<const eng::Node*>& out) {
    for (const auto& c : n.children()) {
        if (!c->imageName().empty()) out.push_back(c.get());
        collect(*c, out);
    }
}

TEST(WashBasinLayout, EveryObjectOfTheGeneratorsSceneStandsWhereTheScreenPutsIt) {
    bathtest::Bathroom_Game game;
    game.open(&washBasinScene);
    // Three seconds after the build: the bottle is home and every hint's bob is back where it
    // started. The progress bar only flies in with the first scrub task, so the scene's bar is
    // checked for what it holds, not for where it stands.
    game.frames(179);
    eng::Node* layer = game.screen();
    ASSERT_NE(layer, nullptr);

    std::vector<const eng::Node*> sprites;
    collect(*layer, sprites);
    const std::string path = std::string(TIDYHOME_SOURCE_DIR) + "/assets/images/scenes/washbasin.txt";
    const std::vector<Scene_Object> scene = readScene(path);
    ASSERT_GT(scene.size(), 20u);
    for (const Scene_Object& o : scene) {
        const std::string& parent = o.parent;
        const bool anywhere = o.image == "Progress_bar_back.png";
        auto match = std::find_if(sprites.begin(), sprites.end(), [&](const eng::Node* s) {
            const bool inParent = s->parent() == layer ? parent.empty() : imageOf(s->parent()) == parent;
            const eng::Vec2 p = s->getPosition();
            return imageOf(s) == o.image && inParent &&
                   (anywhere || (std::fabs(p.x - o.at.x) < 0.01f && std::fabs(p.y - o.at.y) < 0.01f));
        });
        EXPECT_TRUE(match != sprites.end())
            << "washbasin.txt line " << o.line << ": no " << o.image << " at (" << o.at.x << ", " << o.at.y
            << ")" << (parent.empty() ? "" : " in " + parent);
        if (match != sprites.end()) sprites.erase(match);
    }
}

}  // namespace
