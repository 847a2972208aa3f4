#!/usr/bin/env python3
"""Writes Tavrix1-roster.xlsx, the workbook an organiser starts from: a
roster sheet with the columns Tavrix1_DrawSheet reads and an example in
them, and a sheet of instructions.  It holds no macros (the module is
imported into the user's own copy).  The same bytes from every run: the
document's dates are fixed, and XlsxWriter stamps its zip entries with a
fixed time of its own.

    tools/roster-template.py OUT.xlsx
"""
import datetime
import sys

import xlsxwriter

# The columns, then one row per participant: a pin (group) is a number, an
# avoid list holds names separated by ';'.
COLUMNS = ["name", "club", "group", "avoid"]
EXAMPLE = [
    ["Anna Keller", "Rooks", 1, ""],
    ["Ben Ito", "Rooks", "", ""],
    ["Chloé Martin", "", "", "Ben Ito"],
    ["山田太郎", "Go", "", ""],
    ["鈴木一郎", "Go", "", ""],
    ["Erik Moll", "", "", ""],
    ["Fatima Haddad", "", "", ""],
    ["Gus Berg", "", "", ""],
]

INSTRUCTIONS = [
    ("Tavrix1: from this roster to a schedule", "title"),
    ("", None),
    ("1. Fill in the Roster sheet: one row per participant. Only the name is needed.", None),
    ("   club: people of one club never share a table.", None),
    ("   group: a number pins the person to that table in every round.", None),
    ("   avoid: names (separated by ;) this person must never share a table with; it holds both ways.", None),
    ("   Other columns are yours: they are left alone.", None),
    ("2. Save this workbook as an Excel Macro-Enabled Workbook (.xlsm), in a folder on this computer,", None),
    ("   and put the win64 and win32 folders of the Tavrix1 zip beside it.", None),
    ("3. Import the module: Alt+F11 opens the VBA editor; File > Import File... > Tavrix1.bas.", None),
    ("   In the editor, Insert > Module, and paste:", None),
    ("       Sub Draw_schedule()", "code"),
    ("           Tavrix1_DrawSheet Worksheets(\"Roster\").Range(\"A1\"), 3   ' three rounds", "code"),
    ("       End Sub", "code"),
    ("4. Add a button: Developer > Insert > Button (Form Control), draw it on the Roster sheet,", None),
    ("   and assign it the macro Draw_schedule. (No Developer tab? File > Options > Customize Ribbon.)", None),
    ("5. Press the button. A Schedule sheet (round, table, seat, name, club) and a Players sheet", None),
    ("   (each player's table and seat per round) appear; one message box says what happened.", None),
    ("", None),
    ("Excel waits while the schedule is drawn: up to 10 seconds by default.", None),
    ("Excel for Windows only (32-bit or 64-bit): Excel for Mac cannot load Windows DLLs.", None),
]


def main(path):
    workbook = xlsxwriter.Workbook(path)
    # A fixed date: the file must not change from one build to the next.
    fixed = datetime.datetime(2027, 1, 1, 0, 0, 0)
    workbook.set_properties({
        "title": "Tavrix1 roster",
        "subject": "A roster for Tavrix1_DrawSheet",
        "author": "Tavrix1",
        "created": fixed,
    })
    if hasattr(workbook, "set_custom_property"):
        pass  # none: nothing but the roster and the instructions

    roster = workbook.add_worksheet("Roster")
    roster.set_column(0, 0, 24)
    roster.set_column(1, 1, 14)
    roster.set_column(2, 2, 8)
    roster.set_column(3, 3, 28)
    # An Excel table: Tavrix1_DrawSheet takes it whole from any of its cells.
    roster.add_table(0, 0, len(EXAMPLE), len(COLUMNS) - 1, {
        "name": "Roster",
        "style": "Table Style Light 9",
        "columns": [{"header": c} for c in COLUMNS],
        "data": [[None if v == "" else v for v in row] for row in EXAMPLE],
    })
    roster.freeze_panes(1, 0)
    roster.activate()

    help_sheet = workbook.add_worksheet("Instructions")
    title = workbook.add_format({"bold": True, "font_size": 14})
    code = workbook.add_format({"font_name": "Consolas"})
    help_sheet.set_column(0, 0, 110)
    for row, (text, kind) in enumerate(INSTRUCTIONS):
        fmt = title if kind == "title" else code if kind == "code" else None
        if text:
            help_sheet.write_string(row, 0, text, fmt) if fmt else help_sheet.write_string(row, 0, text)
    workbook.close()


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: roster-template.py OUT.xlsx")
    main(sys.argv[1])
