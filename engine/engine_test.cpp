// The engine instance: the order of a frame, scene replacement, pause and stop, the main-thread
// queue, engines one after another, services, assets and the view.
#include "engine/engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/sprite.h"
#include "engine/test_support.h"

namespace eng {
namespace {

using test::ProbeAction;
using test::TestEngine;

// Stands in for a real renderer: it counts calls instead of drawing. The tests hand the engine a
// pointer to one on the stack, so the object has to be alive for every frame that is stepped.
class CountingRenderer : public FrameRenderer {
public:
    void render(Scene& scene, const View& view) override {
        ++frames;
        last = &scene;
        if (log) log->push_back("draw");
        (void)view;
    }
    int frames = 0;
    Scene* last = nullptr;
    // Optional. When set, each call appends "draw", so drawing can be placed among the other steps
    // of a frame; when null, only the counting happens.
    std::vector<std::string>* log = nullptr;
};

// A screen that reports its own destruction. The result goes through a pointer to a flag in the
// test, because after a scene switch the screen itself can no longer be read.
struct FirstScreen : Layer {
    ~FirstScreen() override {
        if (destroyed) *destroyed = true;
    }
    bool* destroyed = nullptr;
    int afterReplace = 0;
};
struct SecondScreen : Layer {};

// Every stage of the frame appends one word to a shared log, and the whole log is compared at the
// end, so a stage that is missing, doubled or out of place fails the test.
TEST(EngineFrame, OneFrameRunsSwitchQueueInputActionsTimersDrawInThatOrder) {
    TestEngine t;
    std::vector<std::string> log;
    // The destructor is the only sign that the switch has happened. It writes through a pointer to
    // the test's log, so the scene must be gone before the log is; the one stepped frame sees to
    // that.
    struct Old : Scene {
        std::vector<std::string>* log;
        ~Old() override { log->push_back("old scene destroyed"); }
    };
    auto old = std::make_unique<Old>();
    old->log = &log;
    t->runWithScene(std::move(old));

    auto next = Scene::create();
    Node* n = next->add(std::make_unique<Node>());
    n->setContentSize(kCanvasSize);
    auto l = std::make_unique<TouchListener>();
    l->onBegan = [&](const Touch&) {
        log.push_back("input");
        return true;
    };
    n->addTouchListener(std::move(l));
    n->runAction(std::make_unique<ProbeAction>(1.0, [&](ProbeAction&) { log.push_back("action"); }));
    // With a delay of 0 the timer is due in the very first frame, which lets its place after the
    // action be seen in a single step.
    n->scheduleOnce(
        "t", [&](float) { log.push_back("timer"); }, 0);
    t->replaceScene(std::move(next));
    EXPECT_TRUE(log.empty()) << "a replacement waits for the next frame";

    CountingRenderer r;
    r.log = &log;
    t->setRenderer(&r);
    t->runOnMainThread([&] { log.push_back("queue"); });
    // Going through the engine with -> only queues the touch. The helper's own t.touchDown also
    // runs a frame, which would spoil the single-frame count here.
    t->touchDown(1, {10, 10});
    t.stepFrames(1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"old scene destroyed", "queue", "input", "action", "timer", "draw"}));
    // The first scene is traced at time 0, outside any frame. The replacement carries 1/60 s,
    // rounded to 0.017, so the clock has already advanced when the switch is made.
    EXPECT_EQ(t.trace().lines, (std::vector<std::string>{"0.000 scene Old", "0.017 scene Node"}));
}

// Replacing the scene from one of its own handlers must not destroy the objects the handler is
// still using. The old scene lives on until the start of the next frame, and only then do its
// listeners go with it.
TEST(EngineScenes, ReplacingFromInsideATouchHandler) {
    TestEngine t;
    bool destroyed = false;
    auto scene = Scene::create();
    auto* first = scene->add(std::make_unique<FirstScreen>());
    first->destroyed = &destroyed;
    int firstMoves = 0;
    auto l = std::make_unique<TouchListener>();
    // The screen pointer is captured by value, since it is a local the handler keeps using; the
    // counters are captured by reference. The pointer is good only until the switch destroys the
    // screen.
    l->onBegan = [&, first](const Touch&) {
        auto next = Scene::create();
        next->add(std::make_unique<SecondScreen>());
        first->engine().replaceScene(std::move(next));
        ++first->afterReplace;  // the handler goes on with its own members
        first->stopAllActions();
        return true;
    };
    l->onMoved = [&](const Touch&) { ++firstMoves; };
    first->addTouchListener(std::move(l));
    int secondBegins = 0;
    t->runWithScene(std::move(scene));

    t.touchDown({100, 100});
    // Must hold before the next check, which reads a member of the old screen through a raw
    // pointer.
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(first->afterReplace, 1);
    EXPECT_EQ(t->runningScene()->children().front()->className(), "FirstScreen");

    t.touchMove({110, 110});  // the switch comes first: the old listener must not hear this move
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(firstMoves, 0);
    Node* second = t->runningScene()->children().front().get();
    EXPECT_EQ(second->className(), "SecondScreen");
    auto l2 = std::make_unique<TouchListener>();
    // Counts and claims the touch in one expression: the incremented value is at least 1, so the
    // result is true.
    l2->onBegan = [&](const Touch&) { return ++secondBegins > 0; };
    second->addTouchListener(std::move(l2));
    // Ends the touch that began on the old screen. The new listener is attached before this
    // release, so a begin wrongly made up for it would be counted.
    t.touchUp({110, 110});
    EXPECT_EQ(secondBegins, 0) << "the old touch is not handed to the new scene";
    t.tap({50, 50});
    EXPECT_EQ(secondBegins, 1);
    // Each touch helper runs one frame: the press is frame 1 and the move is frame 2, so the
    // switch is stamped 2/60 = 0.033.
    EXPECT_EQ(t.trace().lines,
              (std::vector<std::string>{"0.000 scene FirstScreen", "0.033 scene SecondScreen"}));
}

// Events queued while the app was away arrive in one frame: a touch that changes the scene must
// not leave the back key behind it to the scene that is going.
TEST(EngineScenes, AfterASceneChangeIsAskedForTheRestOfTheFrameGoesToTheNewScene) {
    TestEngine t;
    int firstKeys = 0, secondKeys = 0, secondBegins = 0;
    auto scene = Scene::create();
    auto* first = scene->add(std::make_unique<FirstScreen>());
    auto l = std::make_unique<TouchListener>();
    l->onBegan = [&, first](const Touch&) {
        auto next = Scene::create();
        auto* second = next->add(std::make_unique<SecondScreen>());
        auto keys = std::make_unique<KeyListener>();
        // Runs long after the enclosing handler has returned. That works because it refers to a
        // counter of the test body, not to a local of the handler.
        keys->onKeyReleased = [&](KeyCode) { ++secondKeys; };
        second->addKeyListener(std::move(keys));
        auto touches = std::make_unique<TouchListener>();
        touches->onBegan = [&](const Touch&) { return ++secondBegins > 0; };
        second->addTouchListener(std::move(touches));
        first->engine().replaceScene(std::move(next));
        return true;
    };
    first->addTouchListener(std::move(l));
    auto keys = std::make_unique<KeyListener>();
    keys->onKeyReleased = [&](KeyCode) { ++firstKeys; };
    first->addKeyListener(std::move(keys));
    t->runWithScene(std::move(scene));
    t.stepFrames(1);

    // The engine's own input calls take view coordinates, so the canvas point has to be converted
    // first.
    const Vec2 at = t.toView({100, 100});
    // Five events enter one frame. The first press asks for the scene change; the release, the key
    // and the second tap behind it must wait for the new scene.
    t->touchDown(1, at);
    t->touchUp(1, at);
    t->keyReleased(KeyCode::Back);
    t->touchDown(2, at);  // a second tap, already in the queue
    t->touchUp(2, at);
    t.stepFrames(1);
    // After one frame the change is still pending and the old screen has not heard the key, so the
    // events were held back, not delivered early.
    EXPECT_EQ(firstKeys, 0);
    EXPECT_TRUE(t->sceneChangePending());
    t.stepFrames(1);
    EXPECT_EQ(t->runningScene()->children().front()->className(), "SecondScreen");
    // The held events arrive in the frame of the switch. The key counts once, and of the two
    // touches only the second begins here, since the first had begun on the old screen.
    EXPECT_EQ(secondKeys, 1);
    EXPECT_EQ(secondBegins, 1);

    // Without a scene change everything of a frame is heard in that frame.
    t->keyReleased(KeyCode::Back);
    t->keyReleased(KeyCode::Back);
    t.stepFrames(1);
    // One key from before plus the two just queued gives 3: keys in the same frame are neither
    // merged nor spread over later frames.
    EXPECT_EQ(secondKeys, 3);
}

TEST(EngineLoop, PauseStopsActionsAndTimersButNotInputOrDrawing) {
    TestEngine t;
    Scene* scene = t.runEmptyScene();
    CountingRenderer r;
    t->setRenderer(&r);
    Node* n = scene->add(std::make_unique<Node>());
    n->setContentSize(kCanvasSize);
    // The node owns the action; the raw pointer is kept to read its counters. At 10 seconds it far
    // outlasts the 24 frames of this test, so it is never finished while being read.
    auto* a = static_cast<ProbeAction*>(n->runAction(std::make_unique<ProbeAction>(10)));
    int ticks = 0, touches = 0, keys = 0;
    // An interval of 0 fires once per frame, so ticks can be compared directly with the number of
    // frames.
    n->schedule(
        "tick", [&](float) { ++ticks; }, 0.0f);
    auto l = std::make_unique<TouchListener>();
    l->onBegan = [&](const Touch&) { return ++touches > 0; };
    n->addTouchListener(std::move(l));
    auto k = std::make_unique<KeyListener>();
    k->onKeyReleased = [&](KeyCode) { ++keys; };
    n->addKeyListener(std::move(k));

    t.stepFrames(10);
    EXPECT_EQ(a->steps, 10);
    EXPECT_EQ(ticks, 10);
    t->pause();
    t.stepFrames(10);
    t.tap({5, 5});
    t->keyReleased(KeyCode::Back);
    t.stepFrames(1);
    EXPECT_EQ(a->steps, 10);
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(keys, 1);
    // 10 frames before the pause, 10 after it, 2 for the tap (press and release) and 1 for the key
    // make 23: drawing goes on while paused.
    EXPECT_EQ(r.frames, 23);
    t->resume();
    t.stepFrames(1);
    EXPECT_EQ(a->steps, 11);
    // 24 frames have passed but only 11 were unpaused. Had the paused time been added on resuming,
    // this would be 24/60.
    EXPECT_NEAR(a->elapsed, 11 / 60.0, 1e-6) << "resuming continues where it stopped";
    EXPECT_EQ(ticks, 11);
    // The pause falls after 10 frames (10/60 = 0.167) and the resume after 23 (23/60 = 0.383), so
    // the clock runs on through a pause.
    EXPECT_EQ(t.trace().lines,
              (std::vector<std::string>{"0.000 scene Scene", "0.167 loop pause", "0.383 loop resume"}));
}

// Input is handled before actions within a frame, so a pause made by a touch handler already holds
// back the actions of that same frame, and the probe has taken no step.
TEST(EngineLoop, PausingInsideAHandlerHoldsThatFrame) {
    TestEngine t;
    Scene* scene = t.runEmptyScene();
    auto* a = static_cast<ProbeAction*>(scene->runAction(std::make_unique<ProbeAction>(10)));
    auto l = std::make_unique<TouchListener>();
    l->onBegan = [&](const Touch&) {
        t->pause();
        return true;
    };
    scene->addTouchListener(std::move(l));
    t.touchDown({1, 1});
    EXPECT_EQ(a->steps, 0);
}

// Stopping goes further than pausing: drawing and the main-thread queue halt as well. Queued work
// is kept, not dropped, and runs in the first frame after the restart.
TEST(EngineLoop, StoppedLoopOnlyKeepsTime) {
    TestEngine t;
    Scene* scene = t.runEmptyScene();
    CountingRenderer r;
    t->setRenderer(&r);
    auto* a = static_cast<ProbeAction*>(scene->runAction(std::make_unique<ProbeAction>(10)));
    int queued = 0;
    t.stepFrames(2);
    t->stopAnimation();
    t->runOnMainThread([&] { ++queued; });
    t.stepFrames(30);
    EXPECT_FALSE(t->isAnimating());
    EXPECT_EQ(a->steps, 2);
    EXPECT_EQ(r.frames, 2);
    EXPECT_EQ(queued, 0);
    // 2 running frames plus 30 stopped ones: time counts them all, which is why the restart is
    // traced at 32/60 = 0.533.
    EXPECT_NEAR(t->time(), 32 / 60.0, 1e-9);
    t->startAnimation();
    t.stepFrames(1);
    EXPECT_EQ(a->steps, 3);
    EXPECT_EQ(r.frames, 3);
    EXPECT_EQ(queued, 1);
    EXPECT_TRUE(t.trace().contains("0.033 loop stop"));
    EXPECT_TRUE(t.trace().contains("0.533 loop start"));
}

TEST(EngineQueue, WorkFromASecondThreadRunsOnTheMainThreadAtAFrame) {
    TestEngine t;
    t.runEmptyScene();
    const auto mainId = std::this_thread::get_id();
    // A plain int is enough because the jobs run on the main thread; the producer only queues them
    // and never touches the counter.
    int ran = 0;  // only ever touched on the main thread
    bool offThread = false;
    constexpr int kJobs = 2000;
    std::thread producer([&] {
        for (int i = 0; i < kJobs; ++i) {
            t->runOnMainThread([&] {
                ++ran;
                if (std::this_thread::get_id() != mainId) offThread = true;
            });
        }
    });
    for (int i = 0; i < 50; ++i) t.stepFrames(1);  // frames race the producer on purpose
    producer.join();
    // After the join every job is in the queue, so one more frame must run whatever the racing
    // frames left over. Without it the count could fall short of 2000.
    t.stepFrames(1);
    EXPECT_EQ(ran, kJobs);
    EXPECT_FALSE(offThread);

    // Work queued by queued work waits for the next frame.
    int nested = 0;
    // The inner job is queued while the queue is being worked through. Running it at once would
    // let work that queues itself again keep a frame from ending.
    t->runOnMainThread([&] { t->runOnMainThread([&] { ++nested; }); });
    t.stepFrames(1);
    EXPECT_EQ(nested, 0);
    t.stepFrames(1);
    EXPECT_EQ(nested, 1);
}

// A node takes the current engine when it is constructed and keeps it, whatever becomes current
// later. Making an engine sets it as current, and makeCurrent switches back to an older one.
TEST(EngineInstances, NodesBelongToTheEngineCurrentWhenMade) {
    auto first = std::make_unique<TestEngine>();
    Engine* a = &first->engine();
    // Declared outside the inner block so that it lives through the second engine, and then past
    // the end of its own.
    Node onA;
    {
        TestEngine second;
        Node onB;
        EXPECT_EQ(&Engine::current(), &second.engine());
        EXPECT_EQ(&onB.engine(), &second.engine());
        a->makeCurrent();
        Node again;
        EXPECT_EQ(&again.engine(), a);
    }
    EXPECT_EQ(&onA.engine(), a);
    // The first engine was made current again above, so destroying it leaves no current engine at
    // all.
    first.reset();
    EXPECT_FALSE(Engine::hasCurrent());
    // A node that outlives its engine can still be destroyed.
}

TEST(EngineServices, SeededRandomNumbersRepeat) {
    std::vector<uint32_t> runs[3];
    // Two equal seeds and one different: the first pair must give the same eight numbers, the
    // third another sequence. Each round makes its own engine, so nothing carries over.
    const uint32_t seeds[3] = {7, 7, 8};
    for (int i = 0; i < 3; ++i) {
        test::TestEngineOptions o;
        o.seed = seeds[i];
        TestEngine t(o);
        for (int k = 0; k < 8; ++k) runs[i].push_back(t->random32());
    }
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_NE(runs[0], runs[2]);
}

TEST(EngineServices, LogAudioAndSettingsReportThroughTheTrace) {
    TestEngine t;
    // An empty file will do, as the name only has to be found; the effect at the end has no file
    // and throws.
    t.addFile("background4.mp3", "");
    t.stepFrames(3);
    t->log("main", "started");
    t->settings().setBool("FirstTimeRateUs", true);
    t->audio().playBackgroundMusic("background4.mp3", true);
    EXPECT_EQ(t.logLines(), (std::vector<std::string>{"main started"}));
    // Three frames put the clock at 3/60 = 0.050, and all three services stamp their lines with it
    // in the order they were called.
    EXPECT_EQ(t.trace().lines,
              (std::vector<std::string>{"0.050 log main started", "0.050 setting FirstTimeRateUs true",
                                        "0.050 music play background4.mp3 loop"}));
    EXPECT_TRUE(t->settings().getBool("FirstTimeRateUs"));
    EXPECT_THROW(t->audio().playEffect("missing.mp3"), AssetError);
}

// --- assets -------------------------------------------------------------------------------------

TEST(Assets, NamesSizesAndErrorsThatNameTheFile) {
    TestEngine t;
    // Width and height differ, so a reader that swapped them would be caught.
    t.addImage("door.png", 37, 211);
    t.addFile("fake.png", "GIF89a and then some more bytes");
    t.addFile("notes.txt", "line one\nline two\n");
    Assets& assets = t->assets();

    EXPECT_EQ(assets.path("door.png"), t.assetDir() + "/door.png");
    EXPECT_EQ(assets.imageSize("door.png"), Size(37, 211));
    EXPECT_EQ(assets.readText("notes.txt"), "line one\nline two\n");
    EXPECT_TRUE(assets.exists("door.png"));

    struct Bad {
        const char* name;
        const char* mentions;
    };
    for (const Bad& b : {Bad{"missing.png", "missing.png"}, Bad{"../door.png", "../door.png"},
                         Bad{"sub/door.png", "sub/door.png"}, Bad{"", ""}}) {
        // The same bad name gets two answers: exists says false without throwing, while path
        // throws an error that quotes the name as given.
        EXPECT_FALSE(assets.exists(b.name)) << b.name;
        try {
            assets.path(b.name);
            ADD_FAILURE() << "no error for \"" << b.name << "\"";
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(b.mentions), std::string::npos) << e.what();
        }
    }
    try {
        assets.imageSize("fake.png");
        ADD_FAILURE() << "a GIF taken for a PNG";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("fake.png"), std::string::npos) << e.what();
    }
    EXPECT_THROW(assets.readText("nothing.txt"), AssetError);

    // Sizes are read once.
    std::filesystem::remove(t.assetDir() + "/door.png");
    EXPECT_EQ(assets.imageSize("door.png"), Size(37, 211));
}

TEST(Assets, TrimmedPicturesKeepTheirFullSize) {
    TestEngine t;
    t.addImage("door.png", 72, 210);  // kept 72 x 210 of a 1024 x 768 picture
    t.addImage("clear.png", 1, 1);    // nothing shows
    t.addImage("redrawn.png", 30, 30);  // not the listed size: replaced after the list was written
    t.addImage("plain.png", 40, 20);    // not listed
    // Each line holds the name, the full width and height, then the origin and size of the part
    // that was kept.
    t.addFile("trim.txt",
              "door.png 1024 768 500 300 72 210\nclear.png 64 64 0 0 0 0\nredrawn.png 100 100 10 10 20 20\n");
    // A second instance, made once the trim list is in the folder, so it cannot be working from an
    // earlier look at it.
    Assets assets(t.assetDir());
    struct Case {
        const char* name;
        Size size;
        Rect kept;
    };
    for (const Case& c : {Case{"door.png", {1024, 768}, {500, 300, 72, 210}}, Case{"clear.png", {64, 64}, {0, 0, 0, 0}},
                          Case{"redrawn.png", {30, 30}, {0, 0, 30, 30}}, Case{"plain.png", {40, 20}, {0, 0, 40, 20}}}) {
        EXPECT_EQ(assets.imageSize(c.name), c.size) << c.name;
        // A picture without a usable list entry still gets a trim, covering all of it: redrawn.png
        // is 30 x 30 where the list says 20 x 20, so its entry is ignored. Null is kept for a name
        // with no file.
        const ImageTrim* trim = assets.findTrim(c.name);
        ASSERT_NE(trim, nullptr) << c.name;
        EXPECT_EQ(trim->kept.origin, c.kept.origin) << c.name;
        EXPECT_EQ(trim->kept.size, c.kept.size) << c.name;
    }
    EXPECT_EQ(assets.findTrim("missing.png"), nullptr);
    // A sprite's box, anchor and touches go by the full picture.
    Sprite* sprite = t.runEmptyScene()->add(Sprite::create("door.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(1024, 768));
}

TEST(Assets, APngOfNoPixelsIsRefused) {
    TestEngine t;
    for (auto [w, h] : {std::pair{0, 0}, std::pair{0, 10}, std::pair{10, 0}}) {
        // The length is given because the literal contains zero bytes, which would otherwise end
        // the string early: 8 bytes of signature, 4 of chunk length and 4 of chunk type.
        std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
        // PNG stores width and height as 32-bit numbers with the highest byte first, so 10 becomes
        // 00 00 00 0a.
        for (int v : {w, h})
            for (int shift : {24, 16, 8, 0}) png.push_back(static_cast<char>((v >> shift) & 0xff));
        png += std::string("\x08\x06\0\0\0", 5);
        t.addFile("empty.png", png);
        // The file is rewritten under the same name each round and sizes are remembered, so each
        // round needs an instance that has not seen it.
        Assets fresh(t.assetDir());
        try {
            fresh.imageSize("empty.png");
            ADD_FAILURE() << w << " x " << h << " taken";
        } catch (const AssetError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "a PNG image of no pixels: empty.png (" + std::to_string(w) + " x " + std::to_string(h) + ")");
        }
    }
}

// The pack's list as its generator writes it, then every kind of damage to the folder, each
// refused naming the file; an unchanged folder passes, also after the list is written again.
TEST(Assets, PackCheckRefusesAFolderThatDiffersFromItsList) {
    struct Case {
        const char* what;
        std::function<void(const std::string& dir)> damage;
        const char* message;  // empty: accepted
    };
    auto put = [](const std::string& path, const std::string& text) {
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before anyone reads the file.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    };
    const Case cases[] = {
        {"untouched", [](const std::string&) {}, ""},
        {"a file added after the list", [&](const std::string& d) { put(d + "/new.png", "x"); }, ""},
        {"font removed", [](const std::string& d) { std::filesystem::remove(d + "/arial.ttf"); },
         "missing asset: arial.ttf"},
        {"font of junk", [&](const std::string& d) { put(d + "/arial.ttf", "junk"); },
         "damaged asset: arial.ttf (4 bytes, the pack made 12)"},
        {"sound of junk, same size", [&](const std::string& d) { put(d + "/spray.mp3", "ID3 but junk"); },
         "damaged asset: spray.mp3 (its checksum differs from the pack's)"},
        {"picture cut after its header",
         [](const std::string& d) { std::filesystem::resize_file(d + "/door.png", 33); },
         "damaged asset: door.png (33 bytes, the pack made "},
        {"a folder in place of a file",
         [](const std::string& d) {
             // The file has to go first: a directory cannot be created under a name that a file
             // holds.
             std::filesystem::remove(d + "/spray.mp3");
             std::filesystem::create_directory(d + "/spray.mp3");
         },
         "missing asset: spray.mp3"},
        {"list removed", [](const std::string& d) { std::filesystem::remove(d + "/pack-files.txt"); },
         "the asset folder has no pack-files.txt (make the pack again)"},
        {"list empty", [&](const std::string& d) { put(d + "/pack-files.txt", ""); },
         "pack-files.txt is empty (make the pack again)"},
        {"list line of junk",
         [](const std::string& d) { std::ofstream(d + "/pack-files.txt", std::ios::app) << "zz 12\n"; },
         "pack-files.txt is damaged at line 5"},
        {"list naming a path", [&](const std::string& d) { put(d + "/pack-files.txt", "00000000 0 ../x\n"); },
         "pack-files.txt is damaged at line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so one kind of damage never reaches the next.
        eng::test::TempDir dir;
        eng::test::writePng(dir.file("door.png"), 40, 30);
        // 12 bytes, the size quoted in the junk font's message. The sound below is also 12 bytes,
        // as is its junk replacement, so only the checksum can tell those two apart.
        put(dir.file("arial.ttf"), "font program");
        put(dir.file("spray.mp3"), "ID3 and data");
        put(dir.file("with space.mp3"), "voice");
        ASSERT_EQ(writePackList(dir.path()), "");
        c.damage(dir.path());
        try {
            Assets(dir.path()).verifyPack();
            EXPECT_STREQ(c.message, "");
        } catch (const AssetError& e) {
            // Needed besides the prefix check below, because an empty prefix matches any error and
            // an unexpected refusal would pass.
            EXPECT_NE(c.message[0], '\0') << e.what();
            // Only the start of the message is compared, as the table leaves out the original size
            // of the generated picture.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

// --- view ---------------------------------------------------------------------------------------

struct ViewCase {
    Size frame;
    bool design;
    // A point in the view, with y growing downwards, and the canvas point it must map to, with y
    // growing upwards.
    Vec2 view, canvas;
    Size window;
};

// In the third row the scales are 1920/1024 = 1.875 and 1080/768 = 1.40625. The view point (1875,
// 140.625) becomes (1000, 100) from the top, and flipping y gives 768 - 100 = 668.
TEST(ViewFit, ExactFitConversionsAndWindowSize) {
    const ViewCase cases[] = {
        {{2048, 1536}, true, {0, 0}, {0, 768}, {1024, 768}},
        {{2048, 1536}, true, {1024, 1536}, {512, 0}, {1024, 768}},
        {{1920, 1080}, true, {1875, 140.625f}, {1000, 668}, {1024, 768}},
        {{1920, 1080}, false, {1875, 140}, {1875, 940}, {1920, 1080}},
    };
    for (const auto& c : cases) {
        View v("test", c.frame);
        if (c.design) v.setDesignResolution(1024, 768, ResolutionPolicy::ExactFit);
        const Vec2 p = v.viewToCanvas(c.view);
        EXPECT_NEAR(p.x, c.canvas.x, 1e-3f);
        EXPECT_NEAR(p.y, c.canvas.y, 1e-3f);
        // Converting back must return the starting point, so the two directions cannot drift
        // apart.
        const Vec2 back = v.canvasToView(p);
        EXPECT_NEAR(back.x, c.view.x, 1e-3f);
        EXPECT_NEAR(back.y, c.view.y, 1e-3f);
        EXPECT_EQ(v.windowSize(), c.window);
    }
    View v("stretch", {1920, 1080});
    v.setDesignResolution(1024, 768, ResolutionPolicy::ExactFit);
    EXPECT_FLOAT_EQ(v.scaleX(), 1.875f);
    EXPECT_FLOAT_EQ(v.scaleY(), 1.40625f);
}

TEST(ViewFit, EngineWindowSizeFollowsTheView) {
    test::TestEngineOptions o;
    o.frameSize = {2048, 1536};
    // Without a design resolution the window size is the frame size; once one is set on the view,
    // the engine reports that instead.
    o.designResolution = false;
    TestEngine t(o);
    EXPECT_EQ(t->getWinSize(), Size(2048, 1536));
    t->setView(t->createView("My Game"));
    EXPECT_EQ(t->view()->name(), "My Game");
    EXPECT_EQ(t->getWinSize(), Size(2048, 1536));
    t->view()->setDesignResolution(1024, 768, ResolutionPolicy::ExactFit);
    EXPECT_EQ(t->getWinSize(), Size(1024, 768));
    t->setFrameSize({1920, 1080});
    EXPECT_EQ(t->view()->frameSize(), Size(1920, 1080));
}

}  // namespace
}  // namespace eng
