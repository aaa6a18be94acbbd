#!/usr/bin/env python3
"""The comma-separated expected files of the batch tests, made with Python's
csv module from the tab-separated expected files, whose figures the other
scripts here check. Run from this directory: python3 csv_reference.py"""
import csv
import io


def rows_of_tabbed(name):
    with open(name, encoding="cp1252", newline="") as f:
        return [line.split("\t") for line in f.read().split("\r\n")[:-1]]


def write_csv(name, rows):
    out = io.StringIO()
    csv.writer(out, lineterminator="\r\n").writerows(rows)
    text = out.getvalue()
    data = text.encode("utf-8")
    # A byte-order mark only when some text is beyond ASCII.
    if not text.isascii():
        data = b"\xef\xbb\xbf" + data
    with open(name, "wb") as f:
        f.write(data)


write_csv("lineare_tabella.csv", rows_of_tabbed("lineare_tabella.txt"))
write_csv("lineare_dati_grafico.csv", rows_of_tabbed("lineare_dati_grafico.txt"))

# The data table read from data/regressione.csv, with the fitted column that
# "Copia regressione nella tabella" appends (its values from lineare_copiata.txt).
with open("../data/regressione.csv", encoding="utf-8-sig", newline="") as f:
    table = list(csv.reader(f))
fitted = [row[2] for row in rows_of_tabbed("lineare_copiata.txt")]
write_csv("lineare_copiata.csv", [row + [fit] for row, fit in zip(table, fitted)])
