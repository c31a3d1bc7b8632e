#pragma once
// Who vouches for a program, as the first-generation process page's rows and inspector say it: the verdict is
// fetched off the main thread for the path last given (a first check may read the file whole); an answer for a
// path that has since been replaced is dropped, so a slow first check never overwrites a later path's verdict.
// Until the first answer the verdict is absent; afterwards the previous one stays until the new one lands.

#include "Processes/CodeSignatureService.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace ProcessLumenoSignature {
using Verdict = CodeSignatureService::Verdict;

// The shield's colour name in the persona palette: "good", "inkSoft", "amberDeep" or "inkFaint".
QString tint(const std::optional<Verdict>& verdict);
// The trust sentence, naming this system's counterparts of a publisher's signature.
QString label(const std::optional<Verdict>& verdict);
// The dot shows only for code nobody vouches for.
bool showsDot(const std::optional<Verdict>& verdict);
QString dotHelp(const QString& name);
// "unsigned", "developerID", "apple", "unknown" or "" before any verdict.
QString kindName(const std::optional<Verdict>& verdict);
}  // namespace ProcessLumenoSignature

class ProcessSignatureFetch : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(QString kind READ kind NOTIFY verdictChanged)
    Q_PROPERTY(QString tint READ tint NOTIFY verdictChanged)
    Q_PROPERTY(QString label READ label NOTIFY verdictChanged)
    Q_PROPERTY(bool showsDot READ showsDot NOTIFY verdictChanged)

public:
    using Background = std::function<void(std::function<void()>)>;
    // `service` outlives the fetch; `background` runs work off the main thread (the global pool when empty).
    explicit ProcessSignatureFetch(CodeSignatureService& service, Background background = {},
                                   QObject* parent = nullptr);

    QString path() const { return m_path; }
    void setPath(const QString& path);
    const std::optional<CodeSignatureService::Verdict>& verdict() const { return m_verdict; }

    QString kind() const { return ProcessLumenoSignature::kindName(m_verdict); }
    QString tint() const { return ProcessLumenoSignature::tint(m_verdict); }
    QString label() const { return ProcessLumenoSignature::label(m_verdict); }
    bool showsDot() const { return ProcessLumenoSignature::showsDot(m_verdict); }

signals:
    void pathChanged();
    void verdictChanged();

private:
    void fetch();

    CodeSignatureService& m_service;
    Background m_background;
    QString m_path;
    bool m_asked = false;
    std::uint64_t m_request = 0;
    std::optional<CodeSignatureService::Verdict> m_verdict;
};
