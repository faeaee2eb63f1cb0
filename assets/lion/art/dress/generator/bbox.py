# Ink extents of a drawing: rendered with rsvg-convert, bounds of its visible pixels.
import zlib, struct, subprocess, tempfile, os
def png_alpha_bbox(path):
    data = open(path,'rb').read()
    pos = 8; idat = b''
    while pos < len(data):
        ln, = struct.unpack('>I', data[pos:pos+4]); typ = data[pos+4:pos+8]; chunk = data[pos+8:pos+8+ln]
        if typ == b'IHDR': w, h, bd, ct = struct.unpack('>IIBB', chunk[:10])
        elif typ == b'IDAT': idat += chunk
        pos += 12 + ln
    if not (bd == 8 and ct == 6): return None
    raw = zlib.decompress(idat); bpp = 4; stride = w*4
    prev = bytearray(stride); rows = []
    i = 0
    for y in range(h):
        f = raw[i]; line = bytearray(raw[i+1:i+1+stride]); i += 1+stride
        for x in range(stride):
            a = line[x-bpp] if x >= bpp else 0; b = prev[x]; c = prev[x-bpp] if x >= bpp else 0
            if f == 1: line[x] = (line[x] + a) & 255
            elif f == 2: line[x] = (line[x] + b) & 255
            elif f == 3: line[x] = (line[x] + ((a + b) >> 1)) & 255
            elif f == 4:
                p = a + b - c; pa, pb, pc = abs(p-a), abs(p-b), abs(p-c)
                pr = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[x] = (line[x] + pr) & 255
        rows.append(line); prev = line
    x0, y0, x1, y1 = w, h, -1, -1
    for y, line in enumerate(rows):
        for x in range(w):
            if line[x*4+3] > 8:
                if x < x0: x0 = x
                if x > x1: x1 = x
                if y < y0: y0 = y
                if y > y1: y1 = y
    return x0, y0, x1+1, y1+1
def ink(svgfile, vb):
    png = os.path.join(tempfile.gettempdir(), 'lion_dress_ink.png')
    subprocess.run(['rsvg-convert','-o',png,svgfile],check=True)
    r = png_alpha_bbox(png)
    if r is None: return tuple(vb[:2]) + (vb[0]+vb[2], vb[1]+vb[3])
    x0,y0,x1,y1 = r #('/tmp/artld/_b.png')
    return (vb[0]+x0, vb[1]+y0, vb[0]+x1, vb[1]+y1)
