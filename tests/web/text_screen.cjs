// Reads an 80x25 text screen back from the emulator's picture of it, by the BIOS font.
//
// The picture is RGBA, 640x400: 8 pixels a column and 16 a row. A cell shows its glyph in
// one colour on another: the cell's pixels of one colour, as a bitmap, are the glyph's
// (or its inverse's). Colours, and so attributes, are not read.
"use strict";

const COLUMNS = 80;
const ROWS = 25;
const GLYPH_ROWS = 16;
const GLYPH_WIDTH = 8;
const GLYPHS = 256;
// The hardware cursor covers the bottom two pixel rows of its cell.
const CURSOR_ROWS = 2;

// Code page 437 as drawn on the screen (the control codes' glyphs included; NUL and FFh blank).
const CP437 =
    " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼" +
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~⌂" +
    "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»" +
    "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀" +
    "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■ ";

// Where two codes draw the same bitmap (or one draws another's inverse), the screen
// cannot tell them apart: the reading takes printable ASCII first, then the rest by code.
function preference(code) {
    return code > 0x20 && code < 0x7f ? code : 0x100 + code;
}

class Font {
    // bytes: 256 glyphs of 16 bytes, top row first, bit 7 the leftmost pixel.
    constructor(bytes) {
        if (bytes.length !== GLYPHS * GLYPH_ROWS) {
            throw new Error(`a font of ${bytes.length} bytes, not ${GLYPHS * GLYPH_ROWS}`);
        }
        this.exact = new Map();
        this.aboveCursor = new Map();
        for (let code = 0; code < GLYPHS; code++) {
            const glyph = bytes.subarray(code * GLYPH_ROWS, (code + 1) * GLYPH_ROWS);
            Font.keep(this.exact, Buffer.from(glyph).toString("hex"), code);
            Font.keep(this.aboveCursor, Buffer.from(glyph.subarray(0, GLYPH_ROWS - CURSOR_ROWS)).toString("hex"), code);
        }
    }

    static keep(map, key, code) {
        const old = map.get(key);
        if (old === undefined || preference(code) < preference(old)) map.set(key, code);
    }

    // The code drawn as `rows` (16 bytes) or as their inverse; -1 when none is.
    match(rows) {
        const inverse = rows.map((b) => b ^ 0xff);
        const best = (map, a, b) => {
            const x = map.get(Buffer.from(a).toString("hex"));
            const y = map.get(Buffer.from(b).toString("hex"));
            if (x === undefined) return y;
            if (y === undefined) return x;
            return preference(x) <= preference(y) ? x : y;
        };
        let code = best(this.exact, rows, inverse);
        if (code === undefined) {
            const top = (r) => r.slice(0, GLYPH_ROWS - CURSOR_ROWS);
            code = best(this.aboveCursor, top(rows), top(inverse));
        }
        return code === undefined ? -1 : code;
    }
}

// The screen's 25 lines of text from an RGBA picture (width x height pixels).
function readScreen(font, rgba, width, height) {
    if (width !== COLUMNS * GLYPH_WIDTH || height !== ROWS * GLYPH_ROWS) {
        throw new Error(`a ${width}x${height} picture is no 80x25 text screen of 8x16 glyphs`);
    }
    const pixel = (x, y) => {
        const i = 4 * (y * width + x);
        return (rgba[i] << 16) | (rgba[i + 1] << 8) | rgba[i + 2];
    };
    const lines = [];
    for (let row = 0; row < ROWS; row++) {
        let line = "";
        for (let col = 0; col < COLUMNS; col++) {
            const x0 = col * GLYPH_WIDTH;
            const y0 = row * GLYPH_ROWS;
            const ink = pixel(x0, y0);
            let other = null;
            let twoColours = true;
            const rows = new Array(GLYPH_ROWS).fill(0);
            for (let y = 0; y < GLYPH_ROWS; y++) {
                for (let x = 0; x < GLYPH_WIDTH; x++) {
                    const p = pixel(x0 + x, y0 + y);
                    if (p === ink) {
                        rows[y] |= 0x80 >> x;
                    } else if (other === null) {
                        other = p;
                    } else if (p !== other) {
                        twoColours = false;
                    }
                }
            }
            const code = other === null ? 0x20 : twoColours ? font.match(rows) : -1;
            line += code < 0 ? "?" : CP437[code];
        }
        lines.push(line);
    }
    return lines;
}

module.exports = { Font, readScreen, CP437, COLUMNS, ROWS };
