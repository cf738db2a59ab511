#pragma once

#include <string>
#include <vector>

#include "stage/scene/Scene.h"

namespace stagetest {

// A scene that writes its enter, exit and clean-up calls (and, when asked, the end of the transition
// into it) to a shared log as "enter NAME", "exit NAME", "cleanup NAME", "finished NAME".
class LoggingScene : public stage::Scene {
  public:
    static LoggingScene* create(const std::string& name, std::vector<std::string>* log,
                                bool logTransitionEnd = false) {
        auto* scene = new LoggingScene();
        scene->init();
        scene->setName(name);
        scene->_log = log;
        scene->_logTransitionEnd = logTransitionEnd;
        scene->autorelease();
        return scene;
    }
    ~LoggingScene() override {
        if (isRunning()) _log->push_back("freed running " + getName());
    }
    void onEnter() override {
        Scene::onEnter();
        _log->push_back("enter " + getName());
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        if (_logTransitionEnd) _log->push_back("finished " + getName());
    }
    void onExit() override {
        Scene::onExit();
        _log->push_back("exit " + getName());
    }
    void cleanup() override {
        Scene::cleanup();
        _log->push_back("cleanup " + getName());
    }

  private:
    std::vector<std::string>* _log = nullptr;
    bool _logTransitionEnd = false;
};

}  // namespace stagetest
