import Jigsaw

// Told once per run when the device will not keep the player's progress.
SaveFailureNotice {
    title: "Progress not saved"
    message: "Your progress cannot be saved on this device right now (the storage may be full or read-only). You can keep playing, but what you do now may be lost when the game closes."
}
