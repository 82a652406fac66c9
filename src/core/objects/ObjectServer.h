#pragma once
// The companion program that opens and plays the files linked to ideas, as the
// object links see it, and what they ask of the windows.
#include <QString>

#include <memory>

namespace velarin {

class ObjectServer {
public:
    virtual ~ObjectServer() = default;
    // "Open " + file; false with the system's error text.
    virtual bool open(const QString& file, QString& error) = 0;
    // "Play " + file; false with the system's error text.
    virtual bool play(const QString& file, QString& error) = 0;
    // "SendFileName": the file of the program's current object, or of the
    // person's choice when the program cannot tell; empty when there is none.
    // False with the system's error text.
    virtual bool currentObject(QString& file, QString& error) = 0;
};

// Reaches the program named by the setting "AppName" on a topic.
class ObjectServerConnector {
public:
    virtual ~ObjectServerConnector() = default;
    // Nothing, with the system's error text, when the program cannot be reached.
    virtual std::unique_ptr<ObjectServer> connect(const QString& appName, const QString& topic, QString& error) = 0;
};

// The main window's part in the object links.
class ObjectLinkView {
public:
    virtual ~ObjectLinkView() = default;
    // The small picture telling that the shown idea has an object.
    virtual void showObjectIndicator(bool shown) = 0;
};

} // namespace velarin
