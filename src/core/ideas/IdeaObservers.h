#pragma once
// Several windows follow the current idea (the main window, the keys window,
// the idea list, the outline): the workspace speaks to one observer, which
// passes each notification on to all of them in the order they joined.
#include "core/ideas/IdeaWorkspace.h"

#include <QList>

namespace velarin {

class IdeaObservers : public IdeaObserver {
public:
    void add(IdeaObserver* observer)
    {
        if (observer && !m_list.contains(observer))
            m_list.append(observer);
    }
    void remove(IdeaObserver* observer) { m_list.removeAll(observer); }

    void ideaShown() override
    {
        for (IdeaObserver* o : QList(m_list))
            o->ideaShown();
    }
    void editStateChanged(bool inEdit) override
    {
        for (IdeaObserver* o : QList(m_list))
            o->editStateChanged(inEdit);
    }
    void keyListChanged() override
    {
        for (IdeaObserver* o : QList(m_list))
            o->keyListChanged();
    }
    void historyChanged() override
    {
        for (IdeaObserver* o : QList(m_list))
            o->historyChanged();
    }
    void readForm() override
    {
        for (IdeaObserver* o : QList(m_list))
            o->readForm();
    }

private:
    QList<IdeaObserver*> m_list;
};

} // namespace velarin
