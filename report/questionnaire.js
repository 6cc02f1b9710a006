// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The questionnaire page's behaviour: keys 1 to 5, the count of answers, keeping the answers in
// this browser until they are saved, the answer file, and opening a saved one again to correct
// it. Everything the page must agree on with the evaluation (the record's bytes, the number of
// statements, the texts) comes from the data block "kalmir-data", written by kalmir-bericht from
// its own model together with this page.
"use strict";
(() => {
    const data = JSON.parse(document.getElementById("kalmir-data").textContent);
    const record = data.record;
    const texts = data.texts;
    const form = document.getElementById("questionnaire");
    const statements = Array.from(form.querySelectorAll("fieldset.statement"));
    const byId = (id) => document.getElementById(id);
    const fill = (text, values) => text.replace(/\{(\w+)\}/g, (_, name) => values[name]);

    // The code of every statement in number order: its level 0 to 4, or the unanswered code.
    function codes() {
        return statements.map((statement) => {
            const checked = statement.querySelector("input:checked");
            return checked ? Number(checked.value) : record.unanswered;
        });
    }

    function show(codeList) {
        statements.forEach((statement, index) => {
            for (const input of statement.querySelectorAll("input"))
                input.checked = Number(input.value) === codeList[index];
        });
        update();
    }

    // --- The answers kept in this browser ------------------------------------------------------
    // One entry per page (its key names the title and the catalogue it was written with), stored
    // with every answer and removed once the answer file is saved.
    let storage = null;
    try {
        storage = window.localStorage;
        storage.getItem(data.storageKey);
    } catch (error) {
        storage = null;
    }

    let unsaved = false; // answers given since the last answer file

    function keep() {
        unsaved = true;
        byId("saved").textContent = "";
        if (!storage)
            return;
        try {
            storage.setItem(data.storageKey, JSON.stringify({ time: Date.now(), codes: codes() }));
        } catch (error) {
            // A full or refused storage: the answers stay on the page until it is closed.
        }
    }

    function forget() {
        if (storage)
            storage.removeItem(data.storageKey);
    }

    // The kept answers, when there are any that fit this page; nothing for anything else.
    function kept() {
        let entry = null;
        try {
            entry = JSON.parse(storage ? storage.getItem(data.storageKey) : null);
        } catch (error) {
            return null;
        }
        const fits = entry && Array.isArray(entry.codes) && entry.codes.length === statements.length
            && entry.codes.every((code) => Number.isInteger(code) && code >= record.unanswered
                && code < data.levelCount);
        return fits && entry.codes.some((code) => code !== record.unanswered) ? entry : null;
    }

    // --- The count and the next open statement -------------------------------------------------
    function update() {
        const list = codes();
        const answered = list.filter((code) => code !== record.unanswered).length;
        byId("answered").textContent = fill(texts.answered, { n: answered, total: list.length });
        const open = list.indexOf(record.unanswered);
        const link = byId("next-open");
        if (open < 0) {
            link.textContent = texts.allAnswered;
            link.href = "#save";
        } else {
            link.textContent = fill(texts.nextOpen, { n: open + 1 });
            link.href = "#" + statements[open].id;
        }
        statements.forEach((statement, index) => {
            statement.classList.toggle("answered", list[index] !== record.unanswered);
            statement.querySelector(".clear").hidden = list[index] === record.unanswered;
        });
    }

    // Focuses a statement the way Tab would reach it: on its chosen level, else on its first.
    function focusStatement(statement) {
        const input = statement.querySelector("input:checked") || statement.querySelector("input");
        input.focus({ preventScroll: true });
        statement.scrollIntoView({ block: "nearest" });
    }

    // The target of a link within the page: a statement, or the part with the save button.
    function focusTarget(href) {
        const target = document.querySelector(href);
        if (!target)
            return;
        if (target.matches("fieldset.statement")) {
            focusStatement(target);
            return;
        }
        target.scrollIntoView({ block: "start" });
        const button = target.querySelector("button");
        if (button)
            button.focus({ preventScroll: true });
    }

    // --- Keys: 1 to 5 choose the level and go on to the next statement, 0 or Delete clear it ---
    form.addEventListener("keydown", (event) => {
        const statement = event.target.closest("fieldset.statement");
        if (!statement || event.ctrlKey || event.altKey || event.metaKey)
            return;
        const level = "12345".indexOf(event.key);
        if (level >= 0 && event.key.length === 1) {
            statement.querySelector(`input[value="${level}"]`).checked = true;
            const next = statements[statements.indexOf(statement) + 1];
            if (next)
                focusStatement(next);
            else
                byId("save-button").focus();
        } else if (event.key === "0" || event.key === "Delete") {
            for (const input of statement.querySelectorAll("input"))
                input.checked = false;
            focusStatement(statement);
        } else {
            return;
        }
        event.preventDefault();
        update();
        keep();
    });
    form.addEventListener("change", () => {
        update();
        keep();
    });
    form.addEventListener("click", (event) => {
        if (!event.target.matches("button.clear"))
            return;
        const statement = event.target.closest("fieldset.statement");
        for (const input of statement.querySelectorAll("input"))
            input.checked = false;
        focusStatement(statement);
        update();
        keep();
    });
    form.addEventListener("submit", (event) => event.preventDefault());
    // Links to a statement (the status bar, the list of open ones) put the keyboard there, too.
    document.addEventListener("click", (event) => {
        const link = event.target.closest("a[href^='#']");
        if (!link || link.getAttribute("href") === "#")
            return;
        event.preventDefault();
        const dialog = link.closest("dialog");
        if (dialog)
            dialog.close();
        focusTarget(link.getAttribute("href"));
    });

    // --- The answer file ------------------------------------------------------------------------
    // CRC-32 as zlib and PNG compute it (reflected polynomial 0xEDB88320): the record's trailer.
    function crc32(bytes) {
        let crc = 0xffffffff;
        for (const byte of bytes) {
            crc ^= byte;
            for (let bit = 0; bit < 8; bit++)
                crc = crc & 1 ? 0xedb88320 ^ (crc >>> 1) : crc >>> 1;
        }
        return (crc ^ 0xffffffff) >>> 0;
    }

    // The answer record as the questionnaire program writes it, integers little-endian: the
    // header (mark, format version, writer "web page", entry "in a web browser", version) with
    // the time of saving and the offset from UTC in minutes east, the codes, and the checksum of
    // everything before the trailer.
    function answerRecord(codeList, now) {
        const bytes = new Uint8Array(record.size);
        const view = new DataView(bytes.buffer);
        bytes.set(record.header);
        view.setBigInt64(record.timeOffset, BigInt(Math.floor(now.getTime() / 1000)), true);
        view.setInt16(record.utcOffsetOffset, -now.getTimezoneOffset(), true);
        codeList.forEach((code, index) => view.setInt32(record.answersOffset + 4 * index, code, true));
        view.setUint32(record.trailerOffset, crc32(bytes.subarray(0, record.trailerOffset)), true);
        return bytes;
    }

    function download(bytes) {
        const url = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
        const link = document.createElement("a");
        link.href = url;
        link.download = data.fileName;
        document.body.append(link);
        link.click();
        link.remove();
        // The browser has taken the file once the click is handled; the next task may let go.
        setTimeout(() => URL.revokeObjectURL(url), 0);
    }

    function save() {
        const list = codes();
        download(answerRecord(list, new Date()));
        forget();
        unsaved = false;
        byId("restored").hidden = true;
        const answered = list.filter((code) => code !== record.unanswered).length;
        byId("saved").textContent = fill(texts.saved, { answered, total: list.length });
    }

    // Before saving, the open statements by number and text: go back to them, or save anyway.
    byId("save-button").addEventListener("click", () => {
        const list = codes();
        const open = statements.filter((_, index) => list[index] === record.unanswered);
        if (open.length === 0) {
            save();
            return;
        }
        byId("open-count").textContent = fill(open.length === 1 ? texts.openOne : texts.openMany,
            { count: open.length, total: statements.length });
        byId("open-list").replaceChildren(...open.map((statement) => {
            const item = document.createElement("li");
            const link = document.createElement("a");
            link.href = "#" + statement.id;
            link.textContent = statement.querySelector("legend").textContent;
            item.append(link);
            return item;
        }));
        byId("open-back").textContent = fill(texts.back, { n: statements.indexOf(open[0]) + 1 });
        byId("open-back").onclick = () => {
            byId("open-dialog").close();
            focusStatement(open[0]);
        };
        byId("open-dialog").showModal();
    });
    byId("open-save").addEventListener("click", () => {
        byId("open-dialog").close();
        save();
    });

    // --- A saved answer file opened again for correction --------------------------------------
    // Only a record as docs/antwortdatei.md describes it: exactly its size, every code a level or
    // unanswered, and where the header is one of ours, the checksum that was saved with it.
    function readRecord(bytes, name) {
        if (bytes.length !== record.size)
            return { problem: fill(texts.reopenSize,
                { name, size: bytes.length, expected: record.size }) };
        const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
        const ours = record.header.slice(0, record.magicSize).every((byte, i) => bytes[i] === byte)
            && view.getUint16(record.versionOffset, true)
                === (record.header[record.versionOffset]
                    | (record.header[record.versionOffset + 1] << 8));
        if (ours && view.getUint32(record.trailerOffset, true)
                !== crc32(bytes.subarray(0, record.trailerOffset)))
            return { problem: fill(texts.reopenChanged, { name }) };
        const list = [];
        for (let index = 0; index < statements.length; index++) {
            const code = view.getInt32(record.answersOffset + 4 * index, true);
            if (code < record.unanswered || code >= data.levelCount)
                return { problem: fill(texts.reopenCode, { name, n: index + 1, value: code }) };
            list.push(code);
        }
        return { codes: list };
    }

    function reopened(list, name) {
        show(list);
        keep();
        byId("restored").hidden = true;
        const status = byId("reopen-status");
        status.classList.remove("problem");
        status.textContent = fill(texts.reopened, { name,
            n: list.filter((code) => code !== record.unanswered).length, total: list.length });
    }

    let waiting = null; // the answers of an opened file while the question to replace is open
    byId("reopen-file").addEventListener("change", async (event) => {
        const input = event.target;
        const file = input.files[0];
        input.value = ""; // the same file may be chosen again
        if (!file)
            return;
        const status = byId("reopen-status");
        let result;
        if (file.size !== record.size) {
            result = { problem: fill(texts.reopenSize,
                { name: file.name, size: file.size, expected: record.size }) };
        } else {
            try {
                result = readRecord(new Uint8Array(await file.arrayBuffer()), file.name);
            } catch (error) {
                result = { problem: fill(texts.reopenUnreadable, { name: file.name }) };
            }
        }
        if (result.problem) {
            status.classList.add("problem");
            status.textContent = result.problem;
            return;
        }
        if (codes().every((code) => code === record.unanswered)) {
            reopened(result.codes, file.name);
            return;
        }
        waiting = { codes: result.codes, name: file.name };
        byId("replace-dialog").showModal();
    });
    byId("replace-confirm").addEventListener("click", () => {
        byId("replace-dialog").close();
        if (waiting)
            reopened(waiting.codes, waiting.name);
        waiting = null;
    });

    // --- Starting afresh --------------------------------------------------------------------------
    for (const button of document.querySelectorAll("button.restart"))
        button.addEventListener("click", () => byId("restart-dialog").showModal());
    byId("restart-confirm").addEventListener("click", () => {
        byId("restart-dialog").close();
        forget();
        unsaved = false;
        show(statements.map(() => record.unanswered));
        byId("restored").hidden = true;
        byId("saved").textContent = "";
        window.scrollTo(0, 0);
        focusStatement(statements[0]);
    });
    for (const button of document.querySelectorAll("dialog button.cancel"))
        button.addEventListener("click", () => button.closest("dialog").close());

    // --- On opening: the answers kept from before, else a clean form ---------------------------
    const entry = kept();
    show(entry ? entry.codes : statements.map(() => record.unanswered));
    if (entry) {
        const time = new Date(entry.time).toLocaleString("de-DE",
            { dateStyle: "medium", timeStyle: "short" });
        byId("restored-text").textContent = fill(texts.restored,
            { time, n: entry.codes.filter((code) => code !== record.unanswered).length,
              total: statements.length });
        byId("restored").hidden = false;
    }
    if (!storage) {
        byId("no-storage").hidden = false;
        // Without a place to keep them, closing the page would lose the answers: ask first.
        window.addEventListener("beforeunload", (event) => {
            if (unsaved)
                event.preventDefault();
        });
    }
})();
