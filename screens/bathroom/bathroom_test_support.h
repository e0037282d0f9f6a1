// Test fixture for the bathroom screens: the real game started in process over the generated
// asset pack, a screen opened by its factory, and one finger driven at points of the screen layer
// (converted through the banner squeeze to canvas points and view pixels, as a host reports them).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/game_application.h"
#include "app/game_test_support.h"
#include "app/globals.h"
#include "bridge/pennant.h"
#include "engine/engine.h"
#include "engine/test_support.h"
#include "host/install.h"
#include "platform/start_hook.h"
#include "screens/front/exit_popup.h"

namespace bathtest {

struct Bathroom_Options {
    eng::Size frame{1024, 768};
    uint32_t seed = 1;
    // The level select shows the top banner before any level; the level then squeezes itself.
    bool banner = true;
    // The level's variables when the screen is opened (1: the room's own tasks are done).
    int32_t washBasinVar = 1;
    int32_t bathroomVar = 1;
};

// Two points within `tolerance` of each other on both axes: EXPECT_TRUE(near(a, b)).
inline ::testing::AssertionResult near(eng::Vec2 a, eng::Vec2 b, float tolerance = 1e-3f) {
    if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}

class Bathroom_Game {
public:
    explicit Bathroom_Game(const Bathroom_Options& o = {}) {
        eng::EngineDesc desc;
        desc.assetsDir = TIDYHOME_PACK_DIR;
        desc.seed = o.seed;
        desc.frameSize = o.frame;
        desc.trace = &trace_;
        desc.log = [](const std::string&, const std::string&) {};
        engine_ = std::make_unique<eng::Engine>(std::move(desc));
        gametest::resetGlobals();
        simhost::install({});
        platform::setApplication(std::make_unique<GameApplication>());
        EXPECT_TRUE(platform::application()->launchFinished());
        frames();
        if (o.banner) Pennant::showBannerAdsTop();
        Wash_Basin_Clean_Var = o.washBasinVar;
        Bathroom_Clean_var = o.bathroomVar;
    }
    ~Bathroom_Game() {
        platform::clearApplication();
        simhost::uninstall();
        gametest::resetGlobals();
    }
    Bathroom_Game(const Bathroom_Game&) = delete;
    Bathroom_Game& operator=(const Bathroom_Game&) = delete;

    eng::Engine& engine() { return *engine_; }

    // Replaces the running scene with a new one from the factory and runs the frame that starts it,
    // which is also the first step of the actions the screen started while it was built.
    void open(std::unique_ptr<eng::Scene> (*factory)()) {
        engine_->replaceScene(factory());
        frames();
    }
    // The running screen layer, if it is an L.
    template <class L = eng::Node>
    L* screen() {
        eng::Scene* s = engine_->runningScene();
        if (!s || s->children().empty()) return nullptr;
        return dynamic_cast<L*>(s->children().front().get());
    }
    std::string screenName() {
        eng::Node* n = screen();
        return n ? n->className() : "";
    }

    // --- points: screen layer coordinates, the ones the screens test against ------------------
    eng::Vec2 toCanvas(eng::Vec2 p) {
        eng::Node* layer = screen();
        return layer ? layer->convertToWorldSpace(p) : p;
    }
    // The centre of a node's box in its parent's coordinates (the layer's, for the screens' objects).
    static eng::Vec2 centreOf(const eng::Node& n) {
        const eng::Rect b = n.getBoundingBox();
        return {b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2};
    }
    // A point of a popup button, which lives in the popup inside the level layer.
    eng::Vec2 popupPoint(eng::Node& button) { return button.parent()->convertToWorldSpace(centreOf(button)); }
    // The leave-level popups laid over the screen so far, the last one opened last.
    std::vector<Exit_PopUp_Ad_View*> popups() {
        std::vector<Exit_PopUp_Ad_View*> out;
        if (eng::Node* layer = screen())
            for (const auto& c : layer->children())
                if (auto* p = dynamic_cast<Exit_PopUp_Ad_View*>(c.get())) out.push_back(p);
        return out;
    }
    Exit_PopUp_Ad_View* popup() {
        const auto all = popups();
        return all.empty() ? nullptr : all.back();
    }

    // --- one finger; each event is delivered in the frame it runs --------------------------
    void down(eng::Vec2 p) { send(Kind::Down, toCanvas(p)); }
    void move(eng::Vec2 p) { send(Kind::Move, toCanvas(p)); }
    void up(eng::Vec2 p) { send(Kind::Up, toCanvas(p)); }
    void tap(eng::Vec2 p) {
        down(p);
        up(p);
    }
    // A canvas point, for the popup's buttons.
    void tapCanvas(eng::Vec2 c) {
        send(Kind::Down, c);
        send(Kind::Up, c);
    }
    // Down at `from`, then `moves` moves evenly along the line, the last one at `to`; stays down.
    void drag(eng::Vec2 from, eng::Vec2 to, int moves) {
        down(from);
        for (int i = 1; i <= moves; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(moves);
            move(from + (to - from) * f);
        }
    }
    // `moves` moves around `over`, swinging `swing` points left and right.
    void rub(eng::Vec2 over, int moves, float swing = 2) {
        for (int i = 0; i < moves; ++i) move(over + eng::Vec2{i % 2 ? swing : -swing, 0});
    }
    void backKey() {
        engine_->keyReleased(eng::KeyCode::Back);
        frames();
    }

    // --- time ----------------------------------------------------------------------------------
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine_->frame(eng::test::kFrame);
    }
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60.0))); }

    // --- trace ---------------------------------------------------------------------------------
    size_t mark() const { return trace_.lines.size(); }
    // Texts (no time) from the mark on; only those starting with one of the prefixes, if any.
    std::vector<std::string> since(size_t mark, std::initializer_list<const char*> prefixes = {}) const {
        std::vector<std::string> out;
        const std::vector<std::string> texts = trace_.texts();
        for (size_t i = mark; i < texts.size(); ++i) {
            bool keep = prefixes.size() == 0;
            for (const char* p : prefixes) keep = keep || texts[i].rfind(p, 0) == 0;
            if (keep) out.push_back(texts[i]);
        }
        return out;
    }
    // Lines with their times ("%.3f text") from the mark on.
    std::vector<std::string> linesSince(size_t mark) const {
        return {trace_.lines.begin() + static_cast<long>(std::min(mark, trace_.lines.size())),
                trace_.lines.end()};
    }

private:
    enum class Kind { Down, Move, Up };
    void send(Kind k, eng::Vec2 canvas) {
        // A finger cannot touch outside the screen.
        EXPECT_TRUE(canvas.x >= 0 && canvas.x <= 1024 && canvas.y >= 0 && canvas.y <= 768)
            << "a touch off the canvas at (" << canvas.x << ", " << canvas.y << ")";
        const eng::Vec2 v = engine_->view()->canvasToView(canvas);
        if (k == Kind::Down) engine_->touchDown(0, v);
        if (k == Kind::Move) engine_->touchMove(0, v);
        if (k == Kind::Up) engine_->touchUp(0, v);
        frames();
    }

    eng::test::RecordingTrace trace_;
    std::unique_ptr<eng::Engine> engine_;
};

}  // namespace bathtest
