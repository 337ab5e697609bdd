#include "plugin/DatabaseUpgrade.h"

#include <string>

#include "plugin/FileStart.h"
#include "plugin/WholeFileWrite.h"
#include "reference/DataVersion.h"

namespace {

long long HeaderVersionOf(const WideText &path) {
    std::string bytes;
    if (!ReadFileStart(path, databaseHeaderSize, bytes))
        return -1;
    return HeaderDataVersion(bytes.data(), bytes.size());
}

// Nearly every start finds the installed file as new as the shipped one.
// The headers alone settle that without opening either database: opening
// both costs more than the rest of the start together. A header that cannot
// say so leaves the question to the databases themselves.
bool HeadersSayInstalledIsCurrent(const WideText &shipped, const WideText &installed) {
    const long long shippedVersion = HeaderVersionOf(shipped);
    const long long installedVersion = HeaderVersionOf(installed);
    return shippedVersion > 0 && installedVersion >= shippedVersion;
}

}  // namespace

bool UpgradeDatabase(const WideText &shipped, const WideText &installed) {
    if (HeadersSayInstalledIsCurrent(shipped, installed))
        return false;
    const long long shippedVersion = StoredDataVersion(Utf8Path(shipped).c_str());
    if (shippedVersion <= 0)
        return false;
    const long long installedVersion = StoredDataVersion(Utf8Path(installed).c_str());
    if (installedVersion < 0 || installedVersion >= shippedVersion)
        return false;
    FileBytes source(shipped);
    return WriteWholeFile(source, installed, ExistingTarget::Replace);
}
