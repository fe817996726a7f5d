#version 440
// A soft dark shape under the piece: where the piece's mask keeps texels,
// interpolated between texels and averaged over a few nearby samples to soften
// the edge (only near the edge: elsewhere the samples agree). The image lies offset from the piece; `cell.zw` leads from a
// shadow point back to the point of the piece's picture it falls on. A group
// casts one shadow: none falls on a neighbour joined to this piece.
layout(location = 0) in vec2 texCoord;
layout(location = 1) in vec2 localCoord;
layout(location = 2) in vec4 color;
layout(location = 3) in vec4 seams;
layout(location = 4) in vec4 cell;
layout(location = 5) in vec4 corners;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float value;
    vec2 maskSize;
};
layout(binding = 1) uniform sampler2D picture;
layout(binding = 2) uniform sampler2D mask;

// x: 1 on this piece's texels; y: 1 on a joined neighbour's.
vec2 Member(vec2 at)
{
    vec2 difference = abs(texture(mask, at).rg - color.rg);
    bool sameRed = difference.r <= 0.5 / 255.0;
    bool sameGreen = difference.g <= 0.5 / 255.0;
    if (sameRed && sameGreen)
        return vec2(1.0, 0.0);
    float joined = 0.0;
    if (sameGreen && !sameRed)
        joined = at.x < cell.x ? seams.x : seams.y;
    else if (sameRed && !sameGreen)
        joined = at.y < cell.y ? seams.z : seams.w;
    else
        joined = at.y < cell.y ? (at.x < cell.x ? corners.x : corners.y) : (at.x < cell.x ? corners.z : corners.w);
    return vec2(0.0, joined);
}

// Both memberships interpolated between the four texels nearest `at`.
vec2 Smooth(vec2 at)
{
    vec2 texel = at * maskSize - 0.5;
    vec2 corner = floor(texel);
    vec2 f = texel - corner;
    vec2 size = 1.0 / maskSize;
    vec2 base = (corner + 0.5) * size;
    return mix(mix(Member(base), Member(base + vec2(size.x, 0.0)), f.x),
        mix(Member(base + vec2(0.0, size.y)), Member(base + size), f.x), f.y);
}

void main()
{
    const float spread = 0.0015;
    vec2 a = texCoord + vec2(spread, spread);
    vec2 b = texCoord - vec2(spread, spread);
    vec2 c = texCoord + vec2(spread, -spread);
    vec2 d = texCoord - vec2(spread, -spread);
    // Nearest texels first: where all four agree the shadow is whole or absent.
    float na = Member(a).x;
    float keep = na;
    if (na != Member(b).x || na != Member(c).x || na != Member(d).x)
        keep = (Smooth(a).x + Smooth(b).x + Smooth(c).x + Smooth(d).x) * 0.25;
    float underNeighbour = keep > 0.0 ? Smooth(texCoord + cell.zw).y : 0.0;
    fragColor = vec4(0.0, 0.0, 0.0, 0.35 * keep * (1.0 - underNeighbour)) * color.a * qt_Opacity;
}
