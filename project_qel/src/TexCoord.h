// TexCoord: a pair of texture coordinates (u to the right, v down the image), the corners of a
// quad's frame within its texture.
#pragma once

struct TexCoord {
    float u = 0.0f;
    float v = 0.0f;

    TexCoord() = default;
    TexCoord(float u_, float v_) : u(u_), v(v_) {}
    bool operator==(const TexCoord& o) const { return u == o.u && v == o.v; }
};
