import Jigsaw

// The game's sound service; music a little under the effects.
Sound {
    bgmVolume: 0.7
    sfxVolume: 1.0
}
