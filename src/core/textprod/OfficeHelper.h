#pragma once
// The program's end of the office helper (velarin-office): the helper is
// started when first needed and asked one request at a time.  A helper that
// dies, or does not answer in time, is an office lost, never a fault of the
// program; the next request starts a new one.
#include "core/textprod/OfficeProtocol.h"

#include <QString>

#include <memory>

class QProcess;

namespace velarin {

class OfficeHelper {
public:
    // program: the helper's file; empty when none is installed.
    explicit OfficeHelper(QString program);
    ~OfficeHelper();
    OfficeHelper(const OfficeHelper&) = delete;
    OfficeHelper& operator=(const OfficeHelper&) = delete;

    // The helper installed beside the program or on the path; empty when none.
    static QString installedProgram();

    bool available() const { return !m_program.isEmpty(); }
    // The helper is running (it has spoken with an office in this run).
    bool running() const;
    OfficeMessage request(const QString& verb, const QString& text = {}, int timeoutMs = kTimeoutMs);
    void stop();

    static constexpr int kTimeoutMs = 60000;

private:
    bool ensureStarted();

    QString m_program;
    std::unique_ptr<QProcess> m_process;
};

} // namespace velarin
