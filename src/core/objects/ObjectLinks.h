#pragma once
// Files linked to ideas ("&Objet"): an idea names one object file in its field
// SYSObjFile; the companion program named by "AppName" ([Tavole] of the base's
// settings) opens and plays it when the idea is shown and tells which file to
// link.  Without a companion program the object features are off.
#include "core/objects/ObjectServer.h"

#include <memory>

namespace velarin {

class IdeaWorkspace;

class ObjectLinks {
public:
    ObjectLinks(IdeaWorkspace& ws, ObjectServerConnector& connector, ObjectLinkView& view)
        : m_ws(ws), m_connector(connector), m_view(view)
    {
    }

    // ConnectObjectServer, when a base is opened: the program the base names,
    // when the person agrees to it, else the desktop's.  False when no program is
    // named or the person gives up reaching it (the features stay off until
    // the next base).
    bool connectObjectServer();
    bool active() const { return m_server != nullptr; }

    // ShowIdeaObject: the indicator follows the shown idea, whose object is
    // opened once per idea shown (local files only, unless every object is
    // shown), and played when "&Jouer" is checked.
    void showIdeaObject();
    // "&Lier" and "&Délier" as the menu offers them.
    bool canLink() const;
    bool canUnlink() const;
    void linkObject();
    void unlinkObject();

    // The display options of the menu; choosing one shows the idea's object again.
    bool showAll() const { return m_showAll; }
    bool play() const { return m_play; }
    void setShowAll(bool showAll);
    void setPlay(bool play);

    static inline const QString kIndicatorLegend = QStringLiteral(" Indique qu'un objet est lié à l'idée ");

private:
    void openObject(const QString& file);
    bool send(const QString& verb, const QString& file);
    void reportFailure(const QString& verb, const QString& file, const QString& error);
    // The field's size in table "Idée" (80 in a standard base).
    int objectFieldSize();
    void setPendingObject(const QString& file);

    IdeaWorkspace& m_ws;
    ObjectServerConnector& m_connector;
    ObjectLinkView& m_view;
    std::unique_ptr<ObjectServer> m_server;
    bool m_showAll = false;
    bool m_play = true;
    QString m_openedIdea; // the idea whose object was last opened
    QString m_openedFile;
};

} // namespace velarin
