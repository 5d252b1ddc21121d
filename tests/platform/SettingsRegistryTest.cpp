/*
 * Checks that SettingsStore, through the Qt-based backend, keeps its menu options and cell colours
 * in the current user's registry key as DWORD values, and that each value is read back on its own.
 * Every test starts and ends with that key deleted, so the only values present are the ones the
 * store or WriteRaw put there. ReadRaw reads a value directly from the registry, without the
 * backend, and reports its registry type and, for a four-byte REG_DWORD, its number.
 */
#include "QtServices.h"
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <optional>
#include <string>

namespace {

// Where the original program kept its six values, so that a user's settings carry over.
const wchar_t* const StoreKey = L"SOFTWARE\\Marvane\\Tabrix";

// The registry type of a value as read, with number left at 0 unless the data was a four-byte
// REG_DWORD.
struct RegistryValue {
    DWORD type = REG_NONE;
    DWORD number = 0; // the value when it is a DWORD
};

// Returns nullopt when the key or value is missing or its data does not fit the 256-byte buffer;
// RRF_RT_ANY with RRF_NOEXPAND accepts every type, so a value of the wrong type is still reported
// with its type rather than refused.
std::optional<RegistryValue> ReadRaw(const wchar_t* name) {
    RegistryValue value;
    DWORD bytes = sizeof(value.number);
    BYTE data[256];
    DWORD size = sizeof(data);
    if (RegGetValueW(HKEY_CURRENT_USER, StoreKey, name, RRF_RT_ANY | RRF_NOEXPAND, &value.type,
                     data, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    if (value.type == REG_DWORD && size == bytes) {
        std::memcpy(&value.number, data, bytes);
    }
    return value;
}

void WriteRaw(const wchar_t* name, DWORD type, const void* data, DWORD size) {
    // ASSERT_EQ in a void helper returns from this helper only, so a failed write is reported but
    // the calling test keeps running.
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, StoreKey, name, type, data, size), ERROR_SUCCESS);
}

class SettingsRegistry : public ::testing::Test {
  protected:
    // The whole key is deleted before and after each test so that a user's own values cannot
    // change the results and none are left behind; the result is ignored because the key is
    // usually absent.
    void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, StoreKey); }
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, StoreKey); }

    QSettingsBackend backend_;
};

// Each option the Settings menu switches is written as a DWORD 0 or 1 (Qt's own settings
// code would write a boolean as the text "true"), under the value name the original used.
TEST_F(SettingsRegistry, OptionsAreWrittenAsDwordsZeroOrOne) {
    const struct {
        int tag;
        const wchar_t* name;
    } options[] = {
        {TagIncrementGroupAddress, L"IncrementGroupAddress"},
        {TagIncrementVariableIndex, L"IncrementVariableIndex"},
        {TagCreateRowOnEdit, L"CreateRowOnEdit"},
    };
    // A fresh store per option loads whatever earlier iterations left, and each option is clicked
    // twice, so it ends as it began.
    for (const auto& option : options) {
        SettingsStore store(backend_);
        store.LoadSettings();
        const bool before = store.Option(option.tag);
        store.BooleanMenuItemOnClick(option.tag);
        auto raw = ReadRaw(option.name);
        ASSERT_TRUE(raw) << "nothing written for tag " << option.tag;
        EXPECT_EQ(raw->type, static_cast<DWORD>(REG_DWORD)) << "tag " << option.tag;
        // One click flips the option: when it loaded as false, the DWORD written must be 1.
        EXPECT_EQ(raw->number, before ? 0u : 1u) << "tag " << option.tag;

        store.BooleanMenuItemOnClick(option.tag);
        raw = ReadRaw(option.name);
        ASSERT_TRUE(raw);
        EXPECT_EQ(raw->type, static_cast<DWORD>(REG_DWORD));
        EXPECT_EQ(raw->number, before ? 1u : 0u) << "tag " << option.tag;
    }
}

TEST_F(SettingsRegistry, ColoursAreWrittenAsDwords) {
    backend_.WriteInteger("ErrorCellColour", 0x00123456);
    const auto raw = ReadRaw(L"ErrorCellColour");
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(raw->number, 0x00123456u);
}

// A value of another type, or none, gives that value's default; the others still load.
TEST_F(SettingsRegistry, EachValueFallsBackOnItsOwn) {
    const DWORD on = 1;
    const DWORD green = 0x0000FF00;
    const wchar_t text[] = L"1";
    const unsigned char bytes[] = {1, 0, 0, 0};
    WriteRaw(L"IncrementGroupAddress", REG_DWORD, &on, sizeof(on));
    // A REG_SZ "1" and a REG_BINARY holding the four bytes of a DWORD 1 must both load as false,
    // so the store has to check the type and not only the bytes.
    WriteRaw(L"IncrementVariableIndex", REG_SZ, text, sizeof(text));
    WriteRaw(L"CreateRowOnEdit", REG_BINARY, bytes, sizeof(bytes));
    WriteRaw(L"KonnexCellColour", REG_DWORD, &green, sizeof(green));
    WriteRaw(L"ModBusCellColour", REG_SZ, text, sizeof(text));

    SettingsStore store(backend_);
    store.LoadSettings();
    EXPECT_TRUE(store.Option(TagIncrementGroupAddress));
    EXPECT_FALSE(store.Option(TagIncrementVariableIndex));
    EXPECT_FALSE(store.Option(TagCreateRowOnEdit));
    EXPECT_EQ(store.Colour(TagKonnexCellColour), TColor(0x0000FF00));
    // This colour is stored as text, so it falls back to the default the test expects, while the
    // DWORD colour written beside it still loads.
    EXPECT_EQ(store.Colour(TagModBusCellColour), TColor(0x00EAEAEA));
    EXPECT_EQ(store.Colour(TagErrorCellColour), TColor(0x000000FF)); // missing
}

} // namespace
