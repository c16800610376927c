/*
 * Keeps one process-wide counter, starting at zero, which current reads, isCurrent compares with
 * and advance raises.
 */
#include "Platform/ProjectGeneration.h"

namespace {
namespace projectgeneration {

quint64& number()
{
    static quint64 value = 0;
    return value;
}

}
}

quint64 ProjectGeneration::current()
{
    return projectgeneration::number();
}

bool ProjectGeneration::isCurrent(quint64 generation)
{
    return generation == projectgeneration::number();
}

void ProjectGeneration::advance()
{
    ++projectgeneration::number();
}
