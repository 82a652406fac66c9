#pragma once
// The companion programs of objects on this desktop.  A program that answers
// on the session bus as "org.velarin.<name>" is driven there; any other is
// started with the file as its own argument (no shell), and the person chooses
// the file to link.  "xdg-open" is the desktop's default program for each file;
// VELARIN_DESKTOP_OPENER names another program in its place.
#include "core/objects/ObjectServer.h"

namespace velarin {
class Interaction;
}

namespace velarin::ui {

class ObjectPrograms : public ObjectServerConnector {
public:
    explicit ObjectPrograms(Interaction& ui) : m_ui(ui) {}

    std::unique_ptr<ObjectServer> connect(const QString& appName, const QString& topic, QString& error) override;

    // The bus name of a program: "org.velarin." and its file name, without ".exe".
    static QString busName(const QString& appName);

private:
    Interaction& m_ui;
};

} // namespace velarin::ui
