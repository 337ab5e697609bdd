#include "plugin/DatabaseUpgrade.h"

#include "plugin/WholeFileWrite.h"
#include "reference/DataVersion.h"

bool UpgradeDatabase(const WideText &shipped, const WideText &installed) {
    const long long shippedVersion = StoredDataVersion(Utf8Path(shipped).c_str());
    if (shippedVersion <= 0)
        return false;
    const long long installedVersion = StoredDataVersion(Utf8Path(installed).c_str());
    if (installedVersion < 0 || installedVersion >= shippedVersion)
        return false;
    FileBytes source(shipped);
    return WriteWholeFile(source, installed, ExistingTarget::Replace);
}
