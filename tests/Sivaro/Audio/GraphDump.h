#pragma once

#include "Platform/PipeWireGraph.h"

#include <QString>

// Reads a graph from the JSON that pw-dump prints: nodes with their props and Format, devices
// with their props and Routes, and the metadata tables.
sivaro::PipeWireGraph graphFromDump(const QString& path);
