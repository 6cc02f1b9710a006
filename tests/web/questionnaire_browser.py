#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Dornhag
# SPDX-License-Identifier: GPL-3.0-or-later
"""The questionnaire page in a real browser: Debian's Chromium, headless, driven over WebDriver.

    questionnaire_browser.py <kalmir-bericht> <record_writer>

Writes the page with kalmir-bericht and opens it from file://. First run: every statement
answered by the keys 1 to 5, two left out with Tab, saved past the question about the open
ones; the downloaded file holds the codes as given, the header and checksum of our records, is
byte for byte the record the model writes for those codes at that time, and kalmir-bericht
evaluates it to the same percentages as a record of those codes with the questionnaire program's
header (writer 1, entry 1), as KALMIRFragebogen saves them (its own end-to-end test types such a
file in).
Second run: half answered, the page reloaded, the answers are back; the rest answered through
the status bar's link, saved without a question, kept answers gone. Third: one answer taken back
with Delete, then "Neu beginnen". All the while the browser sends no request but for the page's
own file. Fourth: the file saved in the first run opened again, into an empty page and over
answers (after the question), every answer back; files that are no answer record (too short, too
long, changed after saving, a code out of range) refused with a message, the answers untouched.
Fifth: the introduction names the keys where there is no touch screen (headless, the browser has
no pointing device at all), and speaks of tapping, with no word of keys, on an emulated touch
screen. Exit status 77 (skipped) when Chromium is not
installed.
"""
import json
import os
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
# The longest wait for what the page does at once on a quiet machine: only a fault reaches it.
PATIENCE = 60
TITLE = "Team Nord, Herbst 2026"
QUESTIONS = 96
UNANSWERED = -1
# Time zones without daylight saving, one east and one west of UTC, the first not in whole hours.
KOLKATA = ("Asia/Kolkata", 330)
CARACAS = ("America/Caracas", -240)


def fail(message):
    print(f"FEHLER: {message}", file=sys.stderr)
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)


def wait_until(what, condition, seconds=PATIENCE):
    """Polls `condition` until it returns something true; fails with `what` at the deadline."""
    deadline = time.monotonic() + seconds
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            fail(f"{what} (nach {seconds} s)")
        time.sleep(0.05)


class Browser:
    """One headless Chromium with a fresh profile, a download folder and a log of its requests."""

    def __init__(self, scratch):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service

        self.scratch = scratch
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic",
                         "--no-first-run", "--disable-background-networking",
                         "--disable-component-update", "--disable-sync",
                         "--window-size=1200,900", f"--user-data-dir={scratch / 'profile'}"):
            options.add_argument(argument)
        options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
        # The driver named outright: without it Selenium would look for one to download.
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        self.driver.set_script_timeout(PATIENCE)
        self.downloads = 0
        # The browser's own start page loads its parts before any page of ours: not counted.
        self.driver.get("about:blank")
        self.driver.get_log("performance")
        self.requests = []

    def quit(self):
        self.driver.quit()

    def cdp(self, command, **parameters):
        return self.driver.execute_cdp_cmd(command, parameters)

    def open(self, url, zone):
        self.cdp("Emulation.setTimezoneOverride", timezoneId=zone)
        self.driver.get(url)
        self.wait_for_script()

    def wait_for_script(self):
        wait_until("die Seite zählt ihre Antworten nicht",
                   lambda: "von 96 beantwortet" in self.text("#answered"))

    def new_download_folder(self):
        self.downloads += 1
        folder = self.scratch / f"downloads-{self.downloads}"
        folder.mkdir()
        self.cdp("Browser.setDownloadBehavior", behavior="allow", downloadPath=str(folder))
        return folder

    def js(self, script, *arguments):
        return self.driver.execute_script(script, *arguments)

    def text(self, selector):
        return self.js("const e = document.querySelector(arguments[0]);"
                       "return e ? e.textContent : '';", selector)

    def click(self, selector):
        self.js("document.querySelector(arguments[0]).click();", selector)

    def visible(self, selector):
        return self.js("const e = document.querySelector(arguments[0]);"
                       "return !!e && e.getClientRects().length > 0;", selector)

    def press(self, *keys):
        """Types keys into whatever has the focus, one after the other, as a person would."""
        from selenium.webdriver.common.action_chains import ActionChains

        ActionChains(self.driver).send_keys(*keys).perform()

    def focus_statement(self, question):
        self.js("document.querySelector(`#aussage-${arguments[0]} input`).focus();", question)

    def focused_statement(self):
        return self.js("const f = document.activeElement.closest('fieldset');"
                       "return f ? Number(f.id.split('-')[1]) : 0;")

    def shown_codes(self):
        return self.js("return Array.from(document.querySelectorAll('fieldset.statement'), f => {"
                       "  const c = f.querySelector('input:checked');"
                       "  return c ? Number(c.value) : -1; });")

    def kept(self):
        return self.js("return localStorage.length;")

    def collect_requests(self):
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] in ("Network.requestWillBeSent", "Network.webSocketCreated"):
                params = message["params"]
                self.requests.append(params.get("request", params).get("url", ""))


def wait_for_download(folder):
    """The downloaded answer file, once the browser has finished writing it."""
    def finished():
        names = sorted(p.name for p in folder.iterdir())
        if names == ["KALMIR.dat"] and (folder / "KALMIR.dat").stat().st_size > 0:
            return folder / "KALMIR.dat"
        return None
    return wait_until(f"keine Antwortdatei in {folder}", finished).read_bytes()


def keys_for(codes):
    """The keys that enter `codes` from the first statement on: the level's digit, Tab to pass."""
    from selenium.webdriver.common.keys import Keys

    return [Keys.TAB if code == UNANSWERED else str(code + 1) for code in codes]


def program_version(bericht):
    output = subprocess.run([bericht, "--version"], capture_output=True, text=True, check=True)
    major, minor = output.stdout.split()[-1].split(".")[:2]
    return int(major), int(minor)


def check_record(data, codes, window, utc_offset, version):
    """The file's bytes as our records hold them; returns its time of saving."""
    check(len(data) == 432, f"Antwortdatei hat {len(data)} statt 432 Byte")
    magic, format_version, writer, entry, major, minor, saved, offset = struct.unpack_from(
        "<6sHBBBBqh", data)
    check(magic == b"KALMIR", f"Kennung {magic!r}")
    check(format_version == 1, f"Formatversion {format_version}")
    check(writer == 2 and entry == 4, f"Schreiber {writer}, Erfassung {entry} statt 2, 4")
    check((major, minor) == version, f"Version {major}.{minor} statt {version}")
    check(window[0] <= saved <= window[1], f"Zeitpunkt {saved} nicht in {window}")
    check(offset == utc_offset, f"UTC-Abstand {offset} statt {utc_offset} Minuten")
    check(data[22:44] == bytes(22), "Bytes 22 bis 43 nicht null")
    stored = list(struct.unpack_from("<96i", data, 44))
    check(stored == codes, f"Codes {stored} statt {codes}")
    check(struct.unpack_from("<I", data, 428)[0] == zlib.crc32(data[:428]),
          "Prüfsumme passt nicht zu den ersten 428 Byte")
    return saved


def model_record(tools, folder, writer, entry, saved, utc_offset, codes):
    folder.mkdir()
    path = folder / "KALMIR.dat"
    subprocess.run([tools["writer"], str(path), str(writer), str(entry), str(saved),
                    str(utc_offset), ",".join(map(str, codes))], check=True)
    return path


def evaluation(tools, path, scratch):
    """kalmir-bericht's table and CSV of one answer file."""
    csv = scratch / f"{path.parent.name}.csv"
    table = subprocess.run([tools["bericht"], str(path)], capture_output=True, text=True,
                           check=True).stdout
    subprocess.run([tools["bericht"], "--csv", str(csv), str(path)], check=True)
    return table, csv.read_bytes()


def compare_with_model(tools, scratch, data, codes, saved, utc_offset, name):
    """The downloaded record is the model's for these codes; it evaluates like a record of the same
    codes with the questionnaire program's header."""
    downloaded = scratch / f"{name}-browser"
    downloaded.mkdir()
    (downloaded / "KALMIR.dat").write_bytes(data)
    web = model_record(tools, scratch / f"{name}-modell", 2, 4, saved, utc_offset, codes)
    check(web.read_bytes() == data,
          "die Datei der Seite weicht von der des Modells ab: "
          f"{data.hex()} gegen {web.read_bytes().hex()}")
    desktop = model_record(tools, scratch / f"{name}-programm", 1, 1, saved, utc_offset, codes)
    from_page = evaluation(tools, downloaded / "KALMIR.dat", scratch)
    from_program = evaluation(tools, desktop, scratch)
    check(from_page == from_program,
          f"andere Auswertung als im Programm:\n{from_page[0]}\ngegen\n{from_program[0]}")
    check("%" in from_page[0], f"keine Prozente in der Tabelle: {from_page[0]}")


def save_and_check(browser, tools, scratch, codes, zone, name):
    folder = browser.new_download_folder()
    before = int(time.time())
    click_save(browser, codes)
    data = wait_for_download(folder)
    window = (before, int(time.time()) + 1)
    saved = check_record(data, codes, window, zone[1], tools["version"])
    compare_with_model(tools, scratch, data, codes, saved, zone[1], name)
    wait_until("keine Bestätigung nach dem Speichern",
               lambda: "ist erstellt" in browser.text("#saved"))
    check(browser.kept() == 0, "aufbewahrte Antworten nach dem Speichern nicht gelöscht")
    return data


def click_save(browser, codes):
    """Saves; with open statements, first checks the question that names them, then saves anyway."""
    browser.click("#save-button")
    open_ones = [n + 1 for n, code in enumerate(codes) if code == UNANSWERED]
    if not open_ones:
        check(not browser.visible("#open-dialog"), "Frage nach offenen Aussagen ohne offene")
        return
    wait_until("keine Frage nach den offenen Aussagen", lambda: browser.visible("#open-dialog"))
    listed = browser.js("return Array.from(document.querySelectorAll('#open-list a'),"
                        "a => a.getAttribute('href'));")
    check(listed == [f"#aussage-{n}" for n in open_ones], f"offene Aussagen: {listed}")
    check(browser.text("#open-back") == f"Zurück zu Aussage {open_ones[0]}",
          f"Knopf: {browser.text('#open-back')}")
    browser.click("#open-save")


def first_run(browser, tools, scratch, url):
    """Every statement by keys, two left out."""
    browser.open(url, KOLKATA[0])
    check(TITLE in browser.text(".team"), "Titelzeile fehlt")
    policy = browser.js("const m = document.querySelector("
                        "'meta[http-equiv=\"Content-Security-Policy\"]'); return m ? m.content : '';")
    check("connect-src 'none'" in policy and "default-src 'none'" in policy,
          f"Inhaltsrichtlinie: {policy!r}")
    codes = [(n * 7 + n // 5) % 5 for n in range(QUESTIONS)]
    codes[16] = codes[79] = UNANSWERED  # statements 17 and 80
    browser.focus_statement(1)
    browser.press(*keys_for(codes))
    check(browser.focused_statement() == 0 and browser.js(
        "return document.activeElement.id;") == "save-button",
        "nach der letzten Aussage nicht beim Speichern")
    check(browser.shown_codes() == codes, f"gewählte Stufen: {browser.shown_codes()}")
    check(browser.text("#answered") == "94 von 96 beantwortet", browser.text("#answered"))
    check(browser.text("#next-open") == "Nächste offene Aussage: Nr. 17", browser.text("#next-open"))
    return codes, save_and_check(browser, tools, scratch, codes, KOLKATA, "erster")


def second_run(browser, tools, scratch, url):
    """Half answered, reloaded, the rest reached through the status bar's link."""
    browser.open(url, CARACAS[0])
    check(browser.text("#answered") == "0 von 96 beantwortet", "nach dem Speichern nicht leer")
    check(not browser.visible("#restored"), "Hinweis auf Wiederhergestelltes ohne Antworten")
    codes = [(n * 3 + 1) % 5 for n in range(QUESTIONS)]
    browser.focus_statement(1)
    browser.press(*keys_for(codes[:48]))
    check(browser.focused_statement() == 49, f"Fokus auf {browser.focused_statement()} statt 49")
    browser.driver.refresh()
    browser.wait_for_script()
    check(browser.shown_codes() == codes[:48] + [UNANSWERED] * 48,
          f"nach dem Neuladen: {browser.shown_codes()}")
    check(browser.visible("#restored"), "kein Hinweis auf die wiederhergestellten Antworten")
    check("48 von 96 beantwortet" in browser.text("#restored-text"), browser.text("#restored-text"))
    check(browser.text("#next-open") == "Nächste offene Aussage: Nr. 49", browser.text("#next-open"))
    browser.click("#next-open")
    check(browser.focused_statement() == 49, "der Verweis führt nicht zur offenen Aussage")
    browser.press(*keys_for(codes[48:]))
    check(browser.text("#answered") == "96 von 96 beantwortet", browser.text("#answered"))
    save_and_check(browser, tools, scratch, codes, CARACAS, "zweiter")
    browser.driver.refresh()
    browser.wait_for_script()
    check(browser.shown_codes() == [UNANSWERED] * QUESTIONS, "Antworten nach dem Speichern zurück")


def third_run(browser, url):
    """An answer taken back with Delete; "Neu beginnen" asks first and then empties everything."""
    browser.open(url, KOLKATA[0])
    browser.focus_statement(1)
    browser.press("5", "4", "3")
    browser.focus_statement(2)
    from selenium.webdriver.common.keys import Keys
    browser.press(Keys.DELETE)
    check(browser.shown_codes()[:3] == [4, UNANSWERED, 2], f"Entf: {browser.shown_codes()[:3]}")
    check(browser.focused_statement() == 2, "Entf bleibt nicht bei der Aussage")
    browser.click("#save .restart")
    wait_until("keine Frage vor dem Neubeginn", lambda: browser.visible("#restart-dialog"))
    browser.click("#restart-dialog .cancel")
    check(browser.shown_codes()[:3] == [4, UNANSWERED, 2], "Abbrechen hat Antworten gelöscht")
    browser.click("#save .restart")
    browser.click("#restart-confirm")
    check(browser.shown_codes() == [UNANSWERED] * QUESTIONS, "Neu beginnen lässt Antworten stehen")
    check(browser.kept() == 0, "Neu beginnen lässt aufbewahrte Antworten stehen")


def choose_file(browser, path):
    """Hands `path` to the page's file input, as the file dialog would."""
    browser.js("document.getElementById('reopen-status').textContent = '';")
    browser.driver.find_element("id", "reopen-file").send_keys(str(path))


def record_with(codes, header=bytes(44)):
    """A record of `codes` with `header` and the checksum of ours."""
    body = header + struct.pack("<96i", *codes)
    return body + struct.pack("<I", zlib.crc32(body))


def fourth_run(browser, scratch, url, codes, saved):
    """The first run's file opened again; files that are none refused with a message."""
    browser.open(url, KOLKATA[0])
    check(browser.shown_codes() == [UNANSWERED] * QUESTIONS, "Seite nicht leer")
    folder = scratch / "wieder"
    folder.mkdir()
    path = folder / "KALMIR.dat"
    path.write_bytes(saved)
    choose_file(browser, path)
    wait_until("die gespeicherte Datei wird nicht geöffnet",
               lambda: "sind geöffnet" in browser.text("#reopen-status"))
    check(browser.shown_codes() == codes, f"geöffnete Antworten: {browser.shown_codes()}")
    check(browser.text("#answered") == "94 von 96 beantwortet", browser.text("#answered"))
    check("94 von 96 beantwortet" in browser.text("#reopen-status"),
          browser.text("#reopen-status"))
    check(browser.kept() == 1, "geöffnete Antworten nicht aufbewahrt")

    # Over other answers only after the question.
    browser.focus_statement(1)
    browser.press("1", "1", "1")
    changed = [0, 0, 0] + codes[3:]
    choose_file(browser, path)
    wait_until("keine Frage vor dem Ersetzen", lambda: browser.visible("#replace-dialog"))
    browser.click("#replace-dialog .cancel")
    check(browser.shown_codes() == changed, "Abbrechen hat die Antworten ersetzt")
    choose_file(browser, path)
    wait_until("keine Frage vor dem Ersetzen", lambda: browser.visible("#replace-dialog"))
    browser.click("#replace-confirm")
    wait_until("die Datei ersetzt die Antworten nicht", lambda: browser.shown_codes() == codes)

    changed_after_saving = bytearray(saved)
    changed_after_saving[44 + 4 * 5] = (changed_after_saving[44 + 4 * 5] + 1) % 5
    out_of_range = [2] * QUESTIONS
    out_of_range[2] = 9
    cases = [
        ("kurz.dat", saved[:431], "ist keine Antwortdatei: Die Datei hat 431 Byte, eine "
                                  "Antwortdatei genau 432."),
        ("lang.dat", saved + b"x", "Die Datei hat 433 Byte"),
        ("leer.dat", b"", "Die Datei hat 0 Byte"),
        ("geaendert.dat", bytes(changed_after_saving), "wurde nach dem Speichern verändert"),
        ("notiz.dat", record_with(out_of_range),
         "„notiz.dat“ ist keine Antwortdatei: Aussage 3 hat den Wert 9."),
    ]
    for name, content, message in cases:
        bad = folder / name
        bad.write_bytes(content)
        choose_file(browser, bad)
        wait_until(f"{name}: keine Meldung", lambda: browser.text("#reopen-status"))
        check(message in browser.text("#reopen-status"),
              f"{name}: Meldung {browser.text('#reopen-status')!r}")
        check("problem" in browser.js("return document.getElementById('reopen-status')"
                                      ".className;"), f"{name}: nicht als Fehler gezeigt")
        check(not browser.visible("#replace-dialog"), f"{name}: Frage nach dem Ersetzen")
        check(browser.shown_codes() == codes, f"{name}: Antworten verändert")
    # A record of another writer, without our header, is read by its codes alone.
    other = [(n + 2) % 5 for n in range(QUESTIONS)]
    other[40] = UNANSWERED
    (folder / "fremd.dat").write_bytes(record_with(other)[:428] + b"\0\0\0\0")
    browser.js("localStorage.clear();")
    choose_file(browser, folder / "fremd.dat")
    wait_until("keine Frage vor dem Ersetzen", lambda: browser.visible("#replace-dialog"))
    browser.click("#replace-confirm")
    wait_until("Datei ohne unseren Kopf nicht geöffnet", lambda: browser.shown_codes() == other)


def fifth_run(browser, url):
    """The keys where a keyboard is likely; tapping, with no word of keys, on a touch screen."""
    browser.open(url, KOLKATA[0])
    # Headless, the browser has no pointing device: the keyboard is all there is.
    check(not browser.js("return matchMedia('(pointer: coarse)').matches;"),
          "Berührungsbildschirm ohne Nachbildung")
    intro = browser.js("return document.querySelector('.intro').innerText;")
    check("Tasten 1 bis 5" in intro and "Tippen" not in intro, f"ohne Berührung: {intro!r}")
    browser.cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    browser.cdp("Emulation.setEmitTouchEventsForMouse", enabled=True, configuration="mobile")
    browser.driver.refresh()
    browser.wait_for_script()
    check(browser.js("return matchMedia('(pointer: coarse)').matches;"),
          "Berührungsbildschirm nicht nachgebildet")
    intro = browser.js("return document.querySelector('.intro').innerText;")
    check("Tippen Sie" in intro, f"kein Hinweis zum Tippen: {intro!r}")
    check("Taste" not in intro and "Tastatur" not in intro, f"Tasten auf dem Bildschirm: {intro!r}")
    browser.cdp("Emulation.setEmitTouchEventsForMouse", enabled=False)
    browser.cdp("Emulation.setTouchEmulationEnabled", enabled=False)


def main():
    if not os.access(CHROMIUM, os.X_OK):
        print(f"übersprungen: {CHROMIUM} fehlt (Paket chromium)")
        return 77
    for needed, package in ((CHROMEDRIVER, "chromium-driver"),):
        check(os.access(needed, os.X_OK), f"{needed} fehlt (Paket {package})")
    try:
        import selenium  # noqa: F401
    except ImportError:
        fail("Selenium fehlt (Paket python3-selenium)")
    bericht, writer = sys.argv[1], sys.argv[2]
    scratch = pathlib.Path(tempfile.mkdtemp(prefix="kalmir-browser-"))
    browser = None
    try:
        page = scratch / "fragebogen.html"
        subprocess.run([bericht, "--fragebogen-html", str(page), "--titel", TITLE], check=True)
        url = page.as_uri()
        tools = {"bericht": bericht, "writer": writer, "version": program_version(bericht)}
        browser = Browser(scratch)
        codes, saved = first_run(browser, tools, scratch, url)
        second_run(browser, tools, scratch, url)
        third_run(browser, url)
        fourth_run(browser, scratch, url, codes, saved)
        fifth_run(browser, url)
        browser.collect_requests()
        foreign = [u for u in browser.requests if u.split("#")[0] != url]
        check(browser.requests, "das Protokoll des Browsers nennt nicht einmal die Seite")
        check(not foreign, f"Anfragen außer der Seite selbst: {foreign}")
        print(f"Browser: {len(browser.requests)} Anfragen, alle an {url}")
        return 0
    finally:
        if browser:
            browser.quit()
        if os.environ.get("KALMIR_BROWSER_KEEP"):
            print(f"Arbeitsordner bleibt: {scratch}", file=sys.stderr)
        else:
            shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
