#!/usr/bin/env python3
"""Draws the large command images of the frame's command strip: one 32 x 32
24-bit bitmap per command id, magenta where transparent, and an .rc fragment
that names each bitmap by its command id.

usage: make-command-images.py OUTPUT_FOLDER
"""
import os
import struct
import sys

SIZE = 32
CLEAR = (255, 0, 255)

# colours of the command families
BLUE = (48, 96, 176)
GREEN = (40, 150, 70)
RED = (200, 50, 40)
AMBER = (220, 160, 30)
GREY = (90, 100, 115)
PURPLE = (120, 70, 160)
WHITE = (255, 255, 255)
PAPER = (250, 250, 240)


class Image:
    def __init__(self):
        self.pixels = [[CLEAR] * SIZE for _ in range(SIZE)]

    def put(self, x, y, colour):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.pixels[y][x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.put(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour, width=1):
        self.rect(x0, y0, x1, y0 + width, colour)
        self.rect(x0, y1 - width, x1, y1, colour)
        self.rect(x0, y0, x0 + width, y1, colour)
        self.rect(x1 - width, y0, x1, y1, colour)

    def triangle_right(self, x0, y0, height, colour):
        for row in range(height):
            half = min(row, height - 1 - row)
            self.rect(x0, y0 + row, x0 + half + 1, y0 + row + 1, colour)

    def triangle_down(self, x0, y0, width, colour):
        for col in range(width):
            half = min(col, width - 1 - col)
            self.rect(x0 + col, y0, x0 + col + 1, y0 + half + 1, colour)

    def triangle_up(self, x0, y1, width, colour):
        for col in range(width):
            half = min(col, width - 1 - col)
            self.rect(x0 + col, y1 - half - 1, x0 + col + 1, y1, colour)

    def line(self, x0, y0, x1, y1, colour, width=2):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for step in range(steps + 1):
            x = x0 + (x1 - x0) * step // steps
            y = y0 + (y1 - y0) * step // steps
            self.rect(x, y, x + width, y + width, colour)

    def bmp(self):
        stride = (SIZE * 3 + 3) & ~3
        data = bytearray()
        for y in range(SIZE - 1, -1, -1):
            row = bytearray()
            for (r, g, b) in self.pixels[y]:
                row += bytes((b, g, r))
            row += bytes(stride - len(row))
            data += row
        header = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
        info = struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE, 1, 24, 0, len(data), 2835, 2835, 0, 0)
        return header + info + bytes(data)


def document(image, colour):
    image.rect(7, 3, 25, 29, PAPER)
    image.frame(7, 3, 25, 29, colour)
    for y in (9, 13, 17, 21):
        image.rect(10, y, 22, y + 1, colour)


def window(image, colour, panes):
    image.rect(3, 5, 29, 27, WHITE)
    image.frame(3, 5, 29, 27, colour)
    image.rect(3, 5, 29, 9, colour)
    for (x0, y0, x1, y1) in panes:
        image.rect(x0, y0, x1, y1, colour)


def view_project(i): window(i, BLUE, [(6, 12, 9, 15), (11, 12, 24, 13), (9, 17, 12, 20), (14, 17, 26, 18)])
def view_player(i):
    i.rect(12, 4, 20, 12, BLUE); i.rect(8, 14, 24, 28, BLUE); i.rect(14, 6, 18, 10, WHITE)
def view_tilemap(i):
    for y in range(4):
        for x in range(4):
            i.rect(4 + 6 * x, 4 + 6 * y, 9 + 6 * x, 9 + 6 * y, GREEN if (x + y) % 2 else BLUE)
def view_objects(i):
    for y in (6, 13, 20):
        i.rect(4, y, 9, y + 5, AMBER); i.rect(11, y + 1, 28, y + 4, BLUE)
def view_strings(i):
    document(i, BLUE); i.rect(10, 9, 16, 10, RED)
def view_hotspot(i):
    i.rect(10, 4, 22, 16, RED); i.triangle_down(10, 16, 13, RED); i.rect(14, 8, 18, 12, WHITE)
def view_tileinfo(i):
    i.rect(4, 4, 16, 16, GREEN); i.frame(4, 4, 16, 16, BLUE); i.rect(18, 6, 28, 8, BLUE); i.rect(18, 12, 28, 14, BLUE)
    i.rect(4, 20, 28, 22, BLUE); i.rect(4, 25, 22, 27, BLUE)
def view_output(i):
    window(i, GREY, [(6, 12, 20, 13), (6, 16, 24, 17), (6, 20, 14, 21)])
def new_project(i):
    document(i, GREEN); i.rect(20, 18, 30, 22, AMBER); i.rect(23, 15, 27, 25, AMBER)
def open_project(i):
    i.rect(3, 9, 29, 27, AMBER); i.rect(3, 6, 13, 9, AMBER); i.rect(6, 13, 29, 27, (245, 200, 90))
def save_all(i):
    i.rect(8, 3, 28, 23, BLUE); i.rect(4, 8, 24, 28, BLUE); i.rect(8, 10, 20, 16, WHITE); i.rect(9, 21, 19, 28, GREY)
def game_run(i): i.triangle_right(10, 4, 24, GREEN)
def game_pause(i): i.rect(8, 5, 14, 27, BLUE); i.rect(18, 5, 24, 27, BLUE)
def debug_break(i): i.rect(7, 7, 25, 25, RED)
def debug_run(i): i.triangle_right(9, 6, 20, GREEN); i.rect(22, 6, 25, 26, GREEN)
def debug_step_into(i):
    i.rect(15, 3, 18, 18, BLUE); i.triangle_down(10, 18, 13, BLUE); i.rect(8, 25, 24, 29, GREY)
def debug_step_over(i):
    i.line(5, 20, 10, 8, BLUE); i.line(10, 8, 22, 8, BLUE); i.line(22, 8, 26, 16, BLUE); i.triangle_down(20, 16, 13, BLUE)
    i.rect(8, 25, 24, 29, GREY)
def debug_step_out(i):
    i.rect(15, 12, 18, 28, BLUE); i.triangle_up(10, 12, 13, BLUE); i.rect(8, 3, 24, 6, GREY)
def file_open(i):
    i.rect(3, 9, 29, 27, AMBER); i.rect(3, 6, 13, 9, AMBER); i.triangle_up(18, 9, 11, GREEN)
def file_save(i):
    i.rect(4, 4, 28, 28, BLUE); i.rect(8, 4, 24, 13, WHITE); i.rect(9, 19, 23, 28, GREY); i.rect(19, 6, 22, 11, BLUE)
def file_save_as(i):
    file_save(i); i.line(16, 26, 28, 14, AMBER, 3)
def edit_undo(i):
    i.line(10, 12, 22, 12, PURPLE, 3); i.line(22, 12, 26, 18, PURPLE, 3); i.line(26, 18, 22, 24, PURPLE, 3)
    for row in range(13):
        half = min(row, 12 - row)
        i.rect(10 - half, 7 + row, 11, 8 + row, PURPLE)
def edit_redo(i):
    i.line(8, 12, 20, 12, PURPLE, 3); i.line(8, 12, 5, 18, PURPLE, 3); i.line(5, 18, 9, 24, PURPLE, 3)
    i.triangle_right(21, 7, 13, PURPLE)
def edit_cut(i):
    i.line(9, 4, 20, 20, GREY); i.line(22, 4, 11, 20, GREY); i.frame(5, 20, 13, 28, RED, 2); i.frame(18, 20, 26, 28, RED, 2)
def edit_copy(i):
    i.rect(4, 4, 20, 22, PAPER); i.frame(4, 4, 20, 22, BLUE); i.rect(12, 10, 28, 28, PAPER); i.frame(12, 10, 28, 28, BLUE)
def edit_paste(i):
    i.rect(5, 6, 23, 28, AMBER); i.rect(10, 3, 18, 8, GREY); i.rect(14, 12, 29, 29, PAPER); i.frame(14, 12, 29, 29, BLUE)
def magnifier(i):
    i.frame(4, 4, 18, 18, BLUE, 3); i.line(17, 17, 26, 26, GREY, 4)
def edit_find(i):
    magnifier(i)
def edit_find_next(i):
    magnifier(i); i.triangle_down(20, 4, 10, GREEN)
def edit_find_previous(i):
    magnifier(i); i.triangle_up(20, 14, 10, GREEN)
def edit_replace(i):
    magnifier(i); i.rect(20, 4, 29, 13, AMBER)
def edit_goto_line(i):
    for y in (6, 12, 18, 24):
        i.rect(12, y, 28, y + 2, GREY)
    i.triangle_right(3, 15, 8, GREEN)
def window_cascade(i):
    for n in range(3):
        i.rect(3 + 5 * n, 3 + 5 * n, 20 + 5 * n, 17 + 5 * n, WHITE); i.frame(3 + 5 * n, 3 + 5 * n, 20 + 5 * n, 17 + 5 * n, GREY)
        i.rect(3 + 5 * n, 3 + 5 * n, 20 + 5 * n, 6 + 5 * n, BLUE)
def window_tile_horz(i):
    for y in (3, 17):
        i.rect(4, y, 28, y + 12, WHITE); i.frame(4, y, 28, y + 12, GREY); i.rect(4, y, 28, y + 3, BLUE)
def window_tile_vert(i):
    for x in (3, 17):
        i.rect(x, 4, x + 12, 28, WHITE); i.frame(x, 4, x + 12, 28, GREY); i.rect(x, 4, x + 12, 7, BLUE)
def app_about(i):
    i.rect(6, 6, 26, 26, BLUE); i.rect(15, 9, 18, 12, WHITE); i.rect(15, 14, 18, 23, WHITE)
def app_exit(i):
    i.rect(4, 4, 18, 28, GREY); i.rect(7, 7, 15, 28, WHITE); i.line(16, 16, 27, 16, RED, 3); i.triangle_right(24, 11, 11, RED)


IMAGES = {
    32768: view_project, 32769: view_player, 32770: view_tilemap, 32771: view_objects, 32772: view_strings,
    32773: view_hotspot, 32774: view_tileinfo, 32775: view_output,
    32800: new_project, 32801: open_project, 32802: save_all, 32803: game_run, 32804: game_pause,
    32805: debug_break, 32806: debug_run, 32807: debug_step_into, 32808: debug_step_over, 32809: debug_step_out,
    57601: file_open, 57603: file_save, 57604: file_save_as, 57643: edit_undo, 57644: edit_redo,
    57635: edit_cut, 57634: edit_copy, 57637: edit_paste, 57650: window_cascade, 57651: window_tile_horz,
    57652: window_tile_vert, 57664: app_about, 57665: app_exit,
    57636: edit_find, 57640: edit_find_next, 32813: edit_find_previous, 57641: edit_replace, 32814: edit_goto_line,
}


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    lines = ['// generated by make-command-images.py: the large image of each command\n']
    for command, draw in sorted(IMAGES.items()):
        image = Image()
        draw(image)
        name = os.path.join(folder, '%d.bmp' % command)
        with open(name, 'wb') as out:
            out.write(image.bmp())
        lines.append('%d BITMAP "%s"\n' % (command, name.replace('\\', '/')))
    with open(os.path.join(folder, 'CommandImages.rc'), 'w') as out:
        out.writelines(lines)


if __name__ == '__main__':
    main()
