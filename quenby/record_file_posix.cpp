#include "record_file.h"

#include <unistd.h>

bool file_synced(std::FILE* file) {
    return fsync(fileno(file)) == 0;
}
