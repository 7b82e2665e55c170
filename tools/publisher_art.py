"""stub"""


def build(sprites, glyphs):
    pass
