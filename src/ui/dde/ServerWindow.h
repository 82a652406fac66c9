#pragma once
// The server window ServeurDDE: the hot spot box and its value at the top, the
// log of commands and link events below.  Created hidden with the main
// window; showing or hiding it changes nothing of the server.
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace velarin::ui {

class ServerWindow : public QWidget {
public:
    explicit ServerWindow(QWidget* parent = nullptr);

    QCheckBox* linkBox() const { return m_link; }
    QLineEdit* hotSpot() const { return m_hotSpot; }
    void showLog(const QString& text);

    static inline const QString kLinkCaption = QStringLiteral("Etablir la &liaison");
    static inline const QString kUnlinkCaption = QStringLiteral("&Couper la liaison");
    static inline const QString kBrokenCaption = QStringLiteral("établir la &liaison");

private:
    QCheckBox* m_link;
    QLineEdit* m_hotSpot;
    QPlainTextEdit* m_log;
};

} // namespace velarin::ui
