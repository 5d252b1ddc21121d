#pragma once

#include "model/MappingTable.h"

#include <string>

// Bare libxml2 doing the work of one of the program's operations, with no checks and no
// safety: what the program's own cost is measured against.

// The project file parsed into a document tree from memory, the row XPath evaluated and
// every child's text read with xmlNodeGetContent.
void BareTreeOpen(const std::string& text);

// The text streamed through libxml2's push parser in the pieces the program feeds it, to
// callbacks for elements and text that do nothing: the least any streaming reader of
// these bytes can cost.
void BareSaxPass(const std::string& text);

// A streaming reader that keeps the least a table needs: the texts of the ten fields of
// each Property that hold the nine cells, copied into a list of rows.
void MinimalSaxExtractor(const std::string& text);

// A loop over the table's cells with xmlNewTextWriterFilename, producing the bytes the
// program saves for a table of FillTable straight into path.
void BareSave(const MappingTable& table, const std::string& path);

// Every cell of every data row read once: the least a pass over the table costs.
void BareTableWalk(const MappingTable& table);
