#pragma once

#include <QFile>
#include <QTemporaryDir>

namespace velunor::testing {

// What a test program and the programs it starts cache (conversions of forms, LibreOffice's and
// fontconfig's own) goes to a folder of its own while this lives: the test programs that ctest
// runs at once share no cache.
class OwnCacheFolder {
public:
    OwnCacheFolder() { qputenv("XDG_CACHE_HOME", QFile::encodeName(folder.path())); }

private:
    const QTemporaryDir folder;
};

}  // namespace velunor::testing
