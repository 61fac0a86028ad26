"""Binary 8-bit PPM pictures (P6, as ImageMagick's convert writes them) for the Windows
tests' screenshot readers."""


def parse(data):
    """(pixels, width, height) of a P6 file's bytes; pixels: r, g, b bytes row by row."""
    fields, at = [], 0
    while len(fields) < 4:
        while data[at : at + 1].isspace():
            at += 1
        if data[at : at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        end = at
        while not data[end : end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    assert fields[0] == b"P6" and fields[3] == b"255", "a binary 8-bit PPM"
    w, h = int(fields[1]), int(fields[2])
    return data[at + 1 : at + 1 + 3 * w * h], w, h


def read(path):
    """(width, height, px) of a P6 file: px(x, y) is that pixel's (r, g, b)."""
    with open(path, "rb") as f:
        pixels, w, h = parse(f.read())

    def px(x, y):
        i = 3 * (y * w + x)
        return pixels[i], pixels[i + 1], pixels[i + 2]

    return w, h, px
