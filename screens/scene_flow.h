// One factory per screen: how screens open each other without knowing each other's classes.
// Each returns a fresh scene holding a newly built screen layer.
#pragma once

#include <memory>

#include "engine/node.h"

std::unique_ptr<eng::Scene> loadingScene();         // studio loading screen, the first scene
std::unique_ptr<eng::Scene> homeScene();            // home screen
std::unique_ptr<eng::Scene> levelSelectScene();     // level select
std::unique_ptr<eng::Scene> betweenLevelsScene();   // between-levels screen
std::unique_ptr<eng::Scene> roomCleaningScene();    // living room: cleaning
std::unique_ptr<eng::Scene> roomDecorationScene();  // living room: decoration
std::unique_ptr<eng::Scene> fridgeScene();          // fridge
std::unique_ptr<eng::Scene> bathroomScene();        // bathroom, the level's hub
std::unique_ptr<eng::Scene> washBasinScene();       // bathroom: wash-basin close-up
std::unique_ptr<eng::Scene> bathtubScene();         // bathroom: bathtub close-up

// Wraps a built layer in a fresh scene (an empty scene when building failed).
template <class L>
std::unique_ptr<eng::Scene> sceneWith(std::unique_ptr<L> layer) {
    auto scene = eng::Scene::create();
    if (layer) scene->add(std::move(layer));
    return scene;
}
