#include <xlsxwriter.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Writes the test workbook: the same two sheets as the committed .xls, with
// phone numbers stored as numbers, dates, a blank row and blank cells.
//   xlsx-test-writer <path> shared|inline [rows]
// "inline" writes strings inside the sheet (constant-memory mode) instead of
// in the shared string table; rows > 0 writes that many generated contacts
// into the first sheet instead.
namespace {

bool WriteContacts(lxw_workbook* aBook, lxw_worksheet* aContacts) {
  lxw_format* date = workbook_add_format(aBook);
  format_set_num_format(date, "dd-mm-yyyy");
  lxw_format* moment = workbook_add_format(aBook);
  format_set_num_format(moment, "dd-mm-yyyy hh:mm");
  const char* names[] = {"Name", "Phone", "Since", "Last call", "Note"};
  for (lxw_col_t column = 0; column < 5; ++column) worksheet_write_string(aContacts, 0, column, names[column], nullptr);
  worksheet_write_string(aContacts, 1, 0, "Anna de Vries", nullptr);
  worksheet_write_number(aContacts, 1, 1, 31612345678.0, nullptr);
  lxw_datetime since{2021, 3, 14, 0, 0, 0};
  worksheet_write_datetime(aContacts, 1, 2, &since, date);
  lxw_datetime lastCall{2024, 5, 6, 14, 30, 0};
  worksheet_write_datetime(aContacts, 1, 3, &lastCall, moment);
  worksheet_write_string(aContacts, 1, 4, "VIP", nullptr);
  worksheet_write_string(aContacts, 2, 0, "Bram Jansen", nullptr);
  worksheet_write_number(aContacts, 2, 1, 201234567.0, nullptr);
  lxw_datetime bram{1999, 12, 31, 0, 0, 0};
  worksheet_write_datetime(aContacts, 2, 2, &bram, date);
  worksheet_write_string(aContacts, 4, 0, "Chris", nullptr);
  worksheet_write_number(aContacts, 4, 4, 2.5, nullptr);
  return true;
}

void WriteGenerated(lxw_worksheet* aContacts, long aRows) {
  worksheet_write_string(aContacts, 0, 0, "Name", nullptr);
  worksheet_write_string(aContacts, 0, 1, "Phone", nullptr);
  for (long row = 1; row <= aRows; ++row) {
    char name[32];
    std::snprintf(name, sizeof name, "Contact %ld", row);
    worksheet_write_string(aContacts, lxw_row_t(row), 0, name, nullptr);
    worksheet_write_number(aContacts, lxw_row_t(row), 1, 31600000000.0 + double(row), nullptr);
  }
}

}  // namespace

int main(int aCount, char** aArguments) {
  if (aCount < 3) return 2;
  lxw_workbook_options options{};
  options.constant_memory = std::strcmp(aArguments[2], "inline") == 0 ? LXW_TRUE : LXW_FALSE;
  lxw_workbook* book = workbook_new_opt(aArguments[1], &options);
  if (!book) return 1;
  const long rows = aCount > 3 ? std::strtol(aArguments[3], nullptr, 10) : 0;
  lxw_worksheet* contacts = workbook_add_worksheet(book, "Contacts");
  if (rows > 0)
    WriteGenerated(contacts, rows);
  else
    WriteContacts(book, contacts);
  lxw_worksheet* notes = workbook_add_worksheet(book, "Notes 2024");
  worksheet_write_string(notes, 0, 0, "Text", nullptr);
  worksheet_write_string(notes, 1, 0, "first", nullptr);
  return workbook_close(book) == LXW_NO_ERROR ? 0 : 1;
}
