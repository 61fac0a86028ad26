#include "clips.h"

#include <QDir>
#include <QResource>
#include <QString>
#include <QStringList>
#include <algorithm>

#include "settings/text.h"

// The clips live in a static library: registering them by hand pulls the resource
// object into every program that asks for a clip, and runs its registration.
static void RegisterClipResources() { Q_INIT_RESOURCE(clips); }

namespace drobinek {
namespace {

void EnsureRegistered() {
    static const bool registered = (RegisterClipResources(), true);
    (void)registered;
}

// Stored names are upper case; a name may hold only letters, digits and '_', so that
// no request can reach outside the clip folder.
bool ToStoredName(std::string_view name, std::string& out) {
    if (name.empty()) return false;
    const bool allowed = std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
    if (!allowed) return false;
    out = FoldCase(name, LetterCase::Upper);
    return true;
}

}  // namespace

std::vector<std::string> ClipNames() {
    EnsureRegistered();
    std::vector<std::string> names;
    const QStringList files =
        QDir(QStringLiteral(":/clips")).entryList({QStringLiteral("*.wav")}, QDir::Files, QDir::Name);
    for (const QString& f : files) names.push_back(f.chopped(4).toStdString());
    return names;
}

std::span<const unsigned char> ClipData(std::string_view name) {
    EnsureRegistered();
    std::string stored;
    if (!ToStoredName(name, stored)) return {};
    const QResource res(QStringLiteral(":/clips/%1.wav").arg(QString::fromStdString(stored)));
    // The build stores the clips uncompressed (rcc -no-compress), so data() is the file.
    if (!res.isValid() || res.compressionAlgorithm() != QResource::NoCompression || res.size() <= 0)
        return {};
    return {res.data(), static_cast<std::size_t>(res.size())};
}

}  // namespace drobinek
