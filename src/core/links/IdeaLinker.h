#pragma once
// "&Lier": the link target (the idea designated by the last Ctrl+click in the
// idea list or in the linked-ideas grid, kept after a link is made, so that
// several ideas can be linked to it) and the creation of a link from the
// current idea to it.
#include <QString>

namespace velarin {

class IdeaBase;

class IdeaLinker {
public:
    explicit IdeaLinker(IdeaBase& base) : m_base(base) {}

    void setTarget(const QString& identifier) { m_target = identifier.trimmed(); }
    const QString& target() const { return m_target; }
    // "&Lier" is offered for a saved current idea once a target is designated.
    bool canLink(const QString& currentIdea) const;
    // Whether an idea of that identifier is stored.  Errors are thrown.
    bool ideaExists(const QString& identifier);
    // The plain-text title of an idea; empty when it cannot be read.
    QString ideaTitle(const QString& identifier);

    // Creates the link from the current idea to the target.  A read-only base
    // is refused with a message and an engine failure is reported; false then.
    bool linkTo(const QString& currentIdea, const QString& type, const QString& label);

    static const QString kReadOnlyRefusal;

private:
    IdeaBase& m_base;
    QString m_target;
};

} // namespace velarin
