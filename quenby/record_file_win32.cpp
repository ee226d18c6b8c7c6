#include "record_file.h"

#include <io.h> // _commit: the C runtime's

bool file_synced(std::FILE* file) {
    return _commit(_fileno(file)) == 0;
}
