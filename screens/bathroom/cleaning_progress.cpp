// The star progress bar, the praise burst after each finished piece of dirt, and the celebration
// that closes a close-up.
#include "screens/bathroom/cleaning_progress.h"

#include "app/praise.h"
#include "engine/actions.h"
#include "engine/engine.h"
#include "screens/bathroom/cleaning_screen.h"

void Cleaning_Screen::Place_Progress_Bar() {
    Progress.back = place("Progress_bar_back.png", at(-200, 302.14f));

    auto bar = eng::ProgressBar::create("Progress_bar_top.png");
    bar->setTypeBar();
    bar->setMidpoint({-1, -1});
    bar->setBarChangeRate({0, 1});  // fills from the bottom edge upwards
    bar->setPercentage(0);
    bar->setPosition(at(45.77f, 191.32f));
    bar->setScale(sx, sy);
    // The back owns the bar, and the star and its ground too, so moving the back alone moves the
    // whole group; the pointers kept here own nothing.
    Progress.bar = Progress.back->add(std::move(bar));

    auto child = [this](const char* image, eng::Vec2 where) {
        eng::Sprite* s = Progress.back->add(eng::Sprite::create(image));
        s->setPosition(where);
        s->setScale(sx, sy);
        return s;
    };
    Progress.starBg = child("star_bg.png", at(48.76f, 342.07f));
    Progress.star = child("progress_bar_star_pa.png", at(47.76f, 344.07f));
    Progress.star->runAction(eng::repeatForever(
        eng::seq(eng::delay(1.0), eng::scaleTo(0.5, 1.1f * mean()), eng::scaleTo(0.5, mean()))));
}

void Cleaning_Screen::Bar_In(double delay) {
    Progress.back->runAction(
        eng::seq(eng::delay(delay), eng::easeBackOut(eng::moveTo(1.0, at(63.74f, 188.32f)))));
}

// The target is worked out from the position at the time of the call, so call it while the bar is
// at rest; called in mid-flight, it would end somewhere else.
void Cleaning_Screen::Bar_Out() {
    const eng::Vec2 away = Progress.back->getPosition() - eng::Vec2{300, 0};
    Progress.back->runAction(eng::seq(eng::delay(0.3), eng::easeBackInOut(eng::moveTo(1.0, away))));
}

void Cleaning_Screen::Add_Progress(float increment) {
    // The bar stays null until Place_Progress_Bar has run. Increments add up per wiping step: 82
    // steps of 0.5 give 41 percent.
    if (Progress.bar && increment != 0)
        Progress.bar->setPercentage(Progress.bar->getPercentage() + increment);
}

// Runs 0.01 s after Dirt_Finished has set the opacity to 0, which is what the loop looks for.
// There is one burst to place, so if several pieces are fresh, all get marked but the last in the
// list gets the burst.
void Cleaning_Screen::Tool_end_particle_method(float) {
    auto burst = eng::ParticleEffect::create("puzzleExplosion.plist");
    burst->setScale(sx, sy);
    Praise_Particle = add(std::move(burst));

    // Comes after Praise_Particle is set, since an override may move it, and before the loop, so a
    // freshly wiped sprite has the final say on the place.
    Praise_Burst_Places();
    // Rotation 1 marks a wiped sprite whose burst has been shown.
    for (eng::Sprite* s : Wiped_List) {
        if (s->getOpacity() == 0 && s->getRotation() == 0) {
            s->setRotation(1);
            Praise_Particle->setPosition(s->getPosition());
        }
    }
    Play(Praise_Line(engine().random32()));
}

void Cleaning_Screen::Burst_At_Fresh_Spots(const std::vector<eng::Sprite*>& spots) {
    // Opacity 254 marks a spot whose burst has been shown.
    for (eng::Sprite* s : spots) {
        if (s->isVisible() && s->getOpacity() == 255) {
            s->setOpacity(254);
            Praise_Particle->setPosition(s->getPosition());
        }
    }
}

// The star stays hidden until Progress_Zero shows it again, so schedule that as well. The burst is
// added to the layer, not the bar's back, and so stays put while the bar flies off.
void Cleaning_Screen::Progress_Star_Partricle_Method() {
    Progress.star->setVisible(false);
    auto stars = eng::ParticleEffect::create("progress_bar_star_pa.plist");
    stars->setPosition(at(47.76f, 344.07f));
    stars->setScale(sx, sy);
    Star_Particle = add(std::move(stars));
}

// Callers run this at 1.2 s, 0.1 s before Bar_Out ends, so the bar empties near the end of its way
// out.
void Cleaning_Screen::Progress_Zero(float) {
    Progress.star->setVisible(true);
    Progress.bar->setPercentage(0);
}

void Cleaning_Screen::Full_Screen_particle_method(float) {
    Play("great_job_02.mp3");
    auto stars = eng::ParticleEffect::create("star.plist");
    stars->setPosition({W / 2, H / 2});
    stars->setScale(sx, sy);
    stars->setDuration(0.5f);
    Full_Screen_Particle = add(std::move(stars));
    // Stays null unless the screen sets it.
    if (Closing_Var) *Closing_Var = 2;
}
