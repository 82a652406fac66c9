#pragma once
// "fSynchro": the "Patience..." window shown while LibreOffice starts for the
// live link.  It closes by itself once LibreOffice listens; "Annuler" gives up,
// and so does the end of the time allowed.
#include "core/textprod/OfficeStart.h"

class QWidget;

namespace velarin::ui {

class OfficeWaitWindow : public OfficeStartWait {
public:
    // Without a parent, the window stands over the active window.
    explicit OfficeWaitWindow(QWidget* parent = nullptr) : m_parent(parent) {}

    WaitEnd waitUntil(const QString& program, const std::function<bool()>& ready, int timeoutMs) override;

    static constexpr int kPollMs = 500;

private:
    QWidget* m_parent;
};

} // namespace velarin::ui
