/*
 * Judges a startup item by its label, its risk and its program path. The full form of isTogglable
 * is a chain of refusals: the first that matches answers false, and an item passes when none does.
 * Labels are lower-cased before they are compared. The product's own programs are recognised by
 * the text of their path first and by resolving links on disk second, against the folder of the
 * running executable, which is found once and kept for later calls.
 */
#include "Startup/StartupGuard.h"

#include "Paths/ProductPaths.h"

#include <system_error>

using namespace Qt::StringLiterals;

namespace {
// Compares text only, without the disk. The slash added to the folder keeps its siblings out:
// "/usr/bin" holds "/usr/bin/x" but not "/usr/bin2/x". The folder itself counts as inside.
bool isInside(const QString& path, const std::filesystem::path& folder)
{
    // An empty folder would turn into the prefix "/" below and take in every absolute path.
    if (folder.empty()) return false;
    QString prefix = QString::fromStdString(folder.string());
    if (path == prefix) return true;
    if (!prefix.endsWith(u'/')) prefix += u'/';
    return path.startsWith(prefix);
}

// One of this copy's programs: the folder itself, or a product program in it. Installed, the folder is the
// machine's /usr/bin, which every other program shares.
bool ofThisCopy(const QString& path, const std::filesystem::path& folder)
{
    if (!isInside(path, folder)) return false;
    return path == QString::fromStdString(folder.string()) ||
           ProductPaths::isProductProgram(path.section(u'/', -1).toStdString());
}
}  // namespace

namespace StartupGuard {

// isTogglable looks for these anywhere inside a lower-cased label, so a word added here with a
// capital would never match. The reach is wide: "org.example.sshd-proxy" is refused because it
// holds "sshd".
const std::vector<QString>& vital()
{
    static const std::vector<QString> words{
        u"openssh"_s,       u"sshd"_s,        u".remoted"_s,
        u"screensharing"_s, u"jamf"_s,        u"intune"_s,
        u"kandji"_s,        u"addigy"_s,      u"mosyle"_s,
        u"fleetdm"_s,       u"munki"_s,       u"mdmclient"_s,
        u"crowdstrike"_s,   u"falcon"_s,      u"sentinelone"_s,
        u"sophos"_s,        u"carbonblack"_s, u"cylance"_s,
        u"eset"_s,          u"mcafee"_s,      u"microsoft.defender"_s,
        u"wdav"_s,          u"bitdefender"_s, u"malwarebytes"_s,
        u"filevault"_s,     u"fdesetup"_s,
    };
    return words;
}

// The eighth character must be a separator, so "orvanel-agent.service" is ours and
// "orvanelle.service" is not. The size is tested before lower[7] is read, because the bare
// "orvanel" has seven characters.
bool isThisProductsLabel(const QString& label)
{
    const QString lower = label.toLower();
    if (lower.startsWith(u"com.orvanel"_s)) return true;
    // Its units: "orvanel-agent.service" and whatever else it installs under its name.
    return lower.startsWith(u"orvanel"_s) && lower.size() > 7 &&
           (lower[7] == u'-' || lower[7] == u'.' || lower[7] == u'@');
}

const std::filesystem::path& thisProductsFolder()
{
    // Runs once, on first use, and C++ makes that initialisation thread-safe. If the link cannot
    // be resolved the path stays empty for the rest of the run, and ofThisCopy then answers false
    // for every program.
    static const std::filesystem::path folder = [] {
        std::error_code ec;
        const auto exe = std::filesystem::canonical("/proc/self/exe", ec);
        return ec ? std::filesystem::path() : exe.parent_path();
    }();
    return folder;
}

bool runsThisProduct(const QString& programPath, const std::filesystem::path& productFolder)
{
    // An installed copy, in the machine's folder or a home's, whichever copy is running.
    if (programPath.startsWith(u"/opt/orvanel/"_s) || programPath.contains(u"/.local/opt/orvanel/"_s)) return true;
    if (ofThisCopy(programPath, productFolder)) return true;
    // A relative path would be resolved against this process's current directory, which says
    // nothing about the item.
    if (!programPath.startsWith(u'/')) return false;
    std::error_code ec;
    // weakly_canonical accepts a path whose last parts do not exist, so an item whose program is
    // gone can still be judged. A link elsewhere that leads to a product program in productFolder
    // is caught here.
    const auto resolved = std::filesystem::weakly_canonical(programPath.toStdString(), ec);
    return !ec && ofThisCopy(QString::fromStdString(resolved.string()), productFolder);
}

// The file name must match exactly, case included: "/tmp/Orvanel" gives application,
// "/tmp/orvanel" gives nothing.
std::optional<ProductProgram> productProgramOf(const std::optional<QString>& programPath)
{
    if (!programPath) return std::nullopt;
    const QString file = programPath->section(u'/', -1);
    if (file == u"OrvanelAgent"_s) return ProductProgram::agent;
    if (file == u"Orvanel"_s) return ProductProgram::application;
    return std::nullopt;
}

bool isVitalUnit(const QString& label)
{
    const QString lower = label.toLower();
    const qsizetype dot = lower.lastIndexOf(u'.');
    const QString type = dot > 0 ? lower.mid(dot) : QString();
    if (type != u".service" && type != u".socket" && type != u".timer" && type != u".path") return false;
    const QString stem = lower.left(dot);
    // "ssh" must be the whole stem or stand before "@", so "sshfs.service" is not vital, whereas
    // the disk encryption words count anywhere in the stem.
    return stem.startsWith(u"systemd-"_s) || stem == u"ssh"_s || stem.startsWith(u"ssh@"_s) ||
           stem.contains(u"cryptsetup"_s) || stem.contains(u"cryptdisks"_s);
}

bool isTogglable(const std::optional<QString>& label, StartupEntry::Risk risk,
                 const std::optional<QString>& programPath, const std::filesystem::path& productFolder)
{
    // Must come first: the tests below dereference the label.
    if (!label || label->isEmpty()) return false;
    if (risk == StartupEntry::Risk::never) return false;
    const QString lower = label->toLower();
    if (lower.startsWith(u"com.apple"_s)) return false;
    if (isThisProductsLabel(*label)) return false;
    // Anything that runs this product, where it really runs from too.
    if (programPath && runsThisProduct(*programPath, productFolder)) return false;
    for (const QString& word : vital())
        if (lower.contains(word)) return false;
    // A target, a mount or a swap starts by itself as a service does, but no gesture here switches one.
    for (const char16_t* type : {u".target", u".mount", u".automount", u".swap"})
        if (lower.endsWith(QStringView(type)) && lower.size() > QStringView(type).size()) return false;
    return !isVitalUnit(*label);
}

bool isTogglable(const std::optional<QString>& label, StartupEntry::Risk risk,
                 const std::optional<QString>& programPath)
{
    return isTogglable(label, risk, programPath, thisProductsFolder());
}

}  // namespace StartupGuard
