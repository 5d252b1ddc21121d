// Importing a table's CSV: whatever the bytes, the reader stays within its bounds, every
// value that reaches the table is one a project file can store, and an append never
// passes the row limit. The first byte holds the options; the rest is the file.

#include "exchange/TableCsv.h"
#include "FuzzSupport.h"
#include "model/StorableText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const fuzz::Options options = fuzz::OptionsFromByte(data[0]);
    TableCsv csv = ReadTableCsv(fuzz::AsText(data + 1, size - 1));
    fuzz::Expect(csv.hasColumns || csv.rows.empty(), "rows without a header");
    fuzz::Expect(csv.rows.size() <= MaxTableCsvRows, "more rows than the bound");

    fuzz::QuietServices services;
    fuzz::ModifiedStub document;
    MappingTable table;
    EditContext context{table, options, document, services.Get()};
    AppendTableRows(context, csv, true);
    fuzz::Expect(csv.findings.size() <= MaxImportFindings + 1, "more findings than listed");
    fuzz::Expect(table.GetRowCountEx() <= MaxDataRows + 2, "an append past the row limit");
    fuzz::ExpectHeaderAndNumbers(table);
    fuzz::ExpectStoredForms(table);
    for (int row = 1; row < table.GetRowCountEx(); ++row) {
        fuzz::Expect(IsStorableText(table.GetWideCells(ColName, row)),
                     "a name a project file cannot store");
    }
    return 0;
}
