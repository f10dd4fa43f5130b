#!/usr/bin/env python3
"""Draws the program icon, a red lottery ball with a white disc and a red star, in every form the
program ships it in:

- quorvane.ico, for Windows: 16x16, 32x32 and 48x48 images of 16 colours each (4 bits per pixel
  with a transparency mask);
- icons/quorvane.svg and icons/quorvane-SIZE.png, for the Linux desktop's icon theme: the same
  artwork in full colour, the PNGs antialiased at 16, 24, 32, 48, 64, 128 and 256 pixels.

usage: make_icon.py [--check] [DIRECTORY]   (default: the directory of this script)
With --check it writes nothing and fails if a file in DIRECTORY differs from what it would write.
"""
import math
import os
import struct
import sys
import zlib

# The sixteen colours of the classic system palette, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
DARK_RED, LIGHT_GREY, GREY, RED, YELLOW, WHITE = 1, 7, 8, 9, 11, 15
TRANSPARENT = None
SAMPLES = 4  # samples per pixel side; a pixel takes the colour most of its samples have


def star_contains(x, y, cx, cy, outer, inner):
    """Whether the point lies in a five-pointed star, point up, centred at (cx, cy)."""
    corners = []
    for k in range(10):
        radius = outer if k % 2 == 0 else inner
        angle = -math.pi / 2 + k * math.pi / 5
        corners.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    inside = False
    for i in range(10):
        (x1, y1), (x2, y2) = corners[i], corners[(i + 1) % 10]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    return inside


def colour_at(x, y, size):
    """The colour of the artwork at a point of a size x size image, or TRANSPARENT."""
    centre = size / 2
    ball = size * 0.47
    distance = math.hypot(x - centre, y - centre)
    if distance > ball:
        return TRANSPARENT
    disc = ball * 0.52
    if distance <= disc:
        if size >= 32 and star_contains(x, y, centre, centre + disc * 0.06, disc * 0.86, disc * 0.36):
            return RED
        if size < 32 and distance <= disc * 0.45:
            return RED
        return WHITE if distance <= disc - max(1.0, size / 32) else LIGHT_GREY
    highlight = math.hypot(x - (centre - ball * 0.5), y - (centre - ball * 0.5))
    if highlight <= ball * 0.16:
        return YELLOW
    if distance > ball - max(1.0, size / 24):
        return DARK_RED if size >= 32 else GREY
    return RED if highlight < ball * 1.3 else DARK_RED


def render(size):
    """Rows of palette indices (or TRANSPARENT), top row first."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            votes = {}
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    colour = colour_at(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES, size)
                    votes[colour] = votes.get(colour, 0) + 1
            row.append(max(votes, key=lambda colour: (votes[colour], colour is not None)))
        rows.append(row)
    return rows


def padded(row_bytes):
    return row_bytes + b"\0" * (-len(row_bytes) % 4)


def image_data(size):
    """The DIB of one icon image: header, palette, colour bits and mask, both bottom-up."""
    rows = render(size)
    colour_bits = b""
    mask_bits = b""
    for row in reversed(rows):
        indices = [0 if colour is TRANSPARENT else colour for colour in row]
        colour_bits += padded(bytes((indices[i] << 4) | indices[i + 1] for i in range(0, size, 2)))
        mask = 0
        mask_row = b""
        for i, colour in enumerate(row):
            mask = (mask << 1) | (1 if colour is TRANSPARENT else 0)
            if i % 8 == 7:
                mask_row += bytes([mask])
                mask = 0
        mask_bits += padded(mask_row)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0,
                         len(colour_bits) + len(mask_bits), 0, 0, 16, 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    return header + palette + colour_bits + mask_bits


def icon_file(sizes):
    images = [image_data(size) for size in sizes]
    directory = struct.pack("<HHH", 0, 1, len(sizes))
    offset = len(directory) + 16 * len(sizes)
    entries = b""
    for size, data in zip(sizes, images):
        entries += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(data), offset)
        offset += len(data)
    return directory + entries + b"".join(images)


# The full-colour artwork: the same ball, disc and star as above, as layers of filled shapes from
# bottom to top. A shape is ("circle", cx, cy, r, paint) or ("polygon", points, paint); a paint is
# ("solid", colour) or ("radial", cx, cy, r, stops), a radial gradient padded beyond its last stop
# whose stops are (offset, colour) pairs interpolated in sRGB, as SVG does.
THEME_SIZES = [16, 24, 32, 48, 64, 128, 256]
SVG_SIZE = 256  # the SVG's coordinate space; it scales to any size


def star_points(cx, cy, outer, inner):
    """The ten corners of a five-pointed star, point up, centred at (cx, cy)."""
    points = []
    for k in range(10):
        radius = outer if k % 2 == 0 else inner
        angle = -math.pi / 2 + k * math.pi / 5
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points


def full_colour_layers(size, with_star):
    centre = size / 2
    ball = size * 0.47
    rim = max(1.0, size / 24)
    disc = ball * 0.52
    disc_edge = max(1.0, size / 32)
    highlight_x = highlight_y = centre - ball * 0.5
    highlight = ball * 0.16
    layers = [
        ("circle", centre, centre, ball, ("solid", (128, 0, 0))),
        ("circle", centre, centre, ball - rim,
         ("radial", highlight_x, highlight_y, ball * 1.7,
          [(0.0, (255, 96, 80)), (0.45, (240, 0, 0)), (0.75, (200, 0, 0)), (1.0, (128, 0, 0))])),
        ("circle", highlight_x, highlight_y, highlight,
         ("radial", highlight_x, highlight_y, highlight, [(0.0, (255, 255, 224)), (1.0, (255, 224, 0))])),
        ("circle", centre, centre, disc, ("solid", (192, 192, 192))),
        ("circle", centre, centre, disc - disc_edge, ("solid", (255, 255, 255))),
    ]
    if with_star:
        points = star_points(centre, centre + disc * 0.06, disc * 0.86, disc * 0.36)
        layers.append(("polygon", points, ("solid", (230, 0, 0))))
    else:
        # Below 32 pixels a star is a blur of a few pixels; a round red dot reads better.
        layers.append(("circle", centre, centre, disc * 0.45, ("solid", (230, 0, 0))))
    return layers


def shape_contains(shape, x, y):
    if shape[0] == "circle":
        _, cx, cy, r, _ = shape
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    points = shape[1]
    inside = False
    for i in range(len(points)):
        (x1, y1), (x2, y2) = points[i], points[(i + 1) % len(points)]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    return inside


def paint_at(paint, x, y):
    if paint[0] == "solid":
        return paint[1]
    _, cx, cy, r, stops = paint
    t = min(1.0, math.hypot(x - cx, y - cy) / r)
    for (offset0, colour0), (offset1, colour1) in zip(stops, stops[1:]):
        if t <= offset1:
            f = (t - offset0) / (offset1 - offset0)
            return tuple(c0 + (c1 - c0) * f for c0, c1 in zip(colour0, colour1))
    return stops[-1][1]


def render_full_colour(size):
    """Straight-alpha RGBA rows of the artwork at one size, antialiased by supersampling."""
    layers = full_colour_layers(size, with_star=size >= 32)
    top_down = list(reversed(layers))
    ball = layers[0][3]
    centre = size / 2
    samples = 8 if size <= 64 else 4
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            # A pixel wholly outside the ball stays transparent.
            nearest_x = min(max(centre, px), px + 1)
            nearest_y = min(max(centre, py), py + 1)
            if math.hypot(nearest_x - centre, nearest_y - centre) > ball:
                row += b"\0\0\0\0"
                continue
            covered = 0
            total = [0.0, 0.0, 0.0]
            for sy in range(samples):
                y = py + (sy + 0.5) / samples
                for sx in range(samples):
                    x = px + (sx + 0.5) / samples
                    for shape in top_down:
                        if shape_contains(shape, x, y):
                            colour = paint_at(shape[-1], x, y)
                            covered += 1
                            for channel in range(3):
                                total[channel] += colour[channel]
                            break
            if covered == 0:
                row += b"\0\0\0\0"
                continue
            row += bytes(round(total[channel] / covered) for channel in range(3))
            row.append(round(255 * covered / (samples * samples)))
        rows.append(bytes(row))
    return rows


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png_header(size):
    return struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA, not interlaced


def png_scanlines(rows):
    return b"".join(b"\0" + row for row in rows)  # filter type 0 on every row


def png_file(size):
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", png_header(size))
            + png_chunk(b"IDAT", zlib.compress(png_scanlines(render_full_colour(size)), 9))
            + png_chunk(b"IEND", b""))


def png_content(data):
    """The header and the decompressed scanlines of a PNG, which do not depend on the zlib build."""
    header, compressed, position = None, b"", 8
    while position + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            compressed += body
        position += 12 + length
    try:
        return header, zlib.decompress(compressed)
    except zlib.error:
        return header, None


def number(value):
    return ("%.2f" % value).rstrip("0").rstrip(".")


def hex_colour(colour):
    return "#%02x%02x%02x" % tuple(round(channel) for channel in colour)


def svg_file():
    definitions, shapes = [], []
    for index, shape in enumerate(full_colour_layers(SVG_SIZE, with_star=True)):
        paint = shape[-1]
        if paint[0] == "solid":
            fill = hex_colour(paint[1])
        else:
            _, cx, cy, r, stops = paint
            identifier = "gradient%d" % index
            stop_elements = "".join('<stop offset="%s" stop-color="%s"/>' % (number(offset), hex_colour(colour))
                                    for offset, colour in stops)
            definitions.append('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s">%s'
                               "</radialGradient>" % (identifier, number(cx), number(cy), number(r), stop_elements))
            fill = "url(#%s)" % identifier
        if shape[0] == "circle":
            shapes.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>'
                          % (number(shape[1]), number(shape[2]), number(shape[3]), fill))
        else:
            points = " ".join("%s,%s" % (number(x), number(y)) for x, y in shape[1])
            shapes.append('<polygon points="%s" fill="%s"/>' % (points, fill))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{0}" viewBox="0 0 {0} {0}">\n'
            "<defs>\n{1}\n</defs>\n{2}\n</svg>\n").format(
                SVG_SIZE, "\n".join(definitions), "\n".join(shapes)).encode()


def outputs():
    """Every file this script writes, by its path relative to the output directory."""
    files = {"quorvane.ico": icon_file([16, 32, 48]), os.path.join("icons", "quorvane.svg"): svg_file()}
    for size in THEME_SIZES:
        files[os.path.join("icons", "quorvane-%d.png" % size)] = png_file(size)
    return files


def same_file(name, expected, actual):
    if name.endswith(".png"):
        return png_content(expected) == png_content(actual)
    return expected == actual


def main():
    arguments = sys.argv[1:]
    check = "--check" in arguments
    arguments = [argument for argument in arguments if argument != "--check"]
    directory = arguments[0] if arguments else os.path.dirname(os.path.abspath(__file__))
    stale = []
    for name, data in outputs().items():
        path = os.path.join(directory, name)
        if check:
            try:
                with open(path, "rb") as file:
                    current = file.read()
            except OSError:
                current = None
            if current is None or not same_file(name, data, current):
                stale.append(path)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as file:
            file.write(data)
    for path in stale:
        print("make_icon.py: %s differs from what the script draws; run it again" % path, file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
