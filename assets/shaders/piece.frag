#version 440
// One piece cut out of its sprite: a texel is kept where the pattern's mask has
// the piece's tint in red and green, so the outline (tabs and holes) comes from
// the mask. The tint's blue channel lights the piece up (the flash).
// The edge is smoothed: drawn smaller than the mask, several mask samples over
// the pixel's footprint give its coverage; drawn larger, the membership of the
// four nearest texels is interpolated. Along a side joined to its neighbour the
// neighbour's texels count too, so a group shows no seam.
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

// x: 1 on this piece's texels; y: 1 there and on a joined neighbour's.
vec2 Member(vec2 at)
{
    vec2 difference = abs(texture(mask, at).rg - color.rg);
    // Half an 8-bit step: the mask's tints are exact 8-bit values.
    bool sameRed = difference.r <= 0.5 / 255.0;
    bool sameGreen = difference.g <= 0.5 / 255.0;
    if (sameRed && sameGreen)
        return vec2(1.0);
    // A side neighbour's tint differs in red (left, right) or green (top, bottom),
    // a corner neighbour's in both; where the texel lies against the cell's
    // centre tells which of them it is.
    float joined = 0.0;
    if (sameGreen && !sameRed)
        joined = at.x < cell.x ? seams.x : seams.y;
    else if (sameRed && !sameGreen)
        joined = at.y < cell.y ? seams.z : seams.w;
    else
        joined = at.y < cell.y ? (at.x < cell.x ? corners.x : corners.y) : (at.x < cell.x ? corners.z : corners.w);
    return vec2(0.0, joined);
}

void main()
{
    vec2 stepX = dFdx(texCoord);
    vec2 stepY = dFdy(texCoord);
    float footprint = max(length(stepX * maskSize), length(stepY * maskSize));
    vec2 member = vec2(0.0);
    if (footprint > 1.0) {
        // A 3 x 3 grid over the pixel, its corners first: where they agree, the
        // pixel lies wholly inside or outside, as most do.
        vec2 x3 = stepX / 3.0;
        vec2 y3 = stepY / 3.0;
        vec2 a = Member(texCoord - x3 - y3);
        vec2 b = Member(texCoord + x3 - y3);
        vec2 c = Member(texCoord - x3 + y3);
        vec2 d = Member(texCoord + x3 + y3);
        if (a == b && b == c && c == d) {
            member = a;
        } else {
            member = a + b + c + d + Member(texCoord) + Member(texCoord - x3) + Member(texCoord + x3)
                + Member(texCoord - y3) + Member(texCoord + y3);
            member /= 9.0;
        }
    } else {
        vec2 texel = texCoord * maskSize - 0.5;
        vec2 corner = floor(texel);
        vec2 f = texel - corner;
        vec2 size = 1.0 / maskSize;
        vec2 at = (corner + 0.5) * size;
        vec2 a = Member(at);
        vec2 b = Member(at + vec2(size.x, 0.0));
        vec2 c = Member(at + vec2(0.0, size.y));
        vec2 d = Member(at + size);
        member = mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
    }
    // The joined share counts only where the piece itself reaches; elsewhere the
    // neighbour draws it.
    float coverage = member.x > 0.0 ? member.y : 0.0;
    vec4 texel = texture(picture, texCoord) * coverage;
    texel.rgb += color.b * (texel.a - texel.rgb);
    fragColor = texel * color.a * qt_Opacity;
}
