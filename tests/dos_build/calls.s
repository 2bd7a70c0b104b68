	.text
	.type	leaf, @function
leaf:
	pushl	%ebx
	movl	4(%esp), %eax
	popl	%ebx
	ret
	.size	leaf, .-leaf
	.set	folded,leaf
	.type	stacked, @function
stacked:
	pushl	%ebx
	movl	8(%esp), %eax
	popl	%ebx
	ret
	.size	stacked, .-stacked
	.type	branchy, @function
branchy:
	pushl	%ebx
	subl	$8, %esp
	testl	%eax, %eax
	jne	.L2
	addl	$8, %esp
	popl	%ebx
	ret
.L2:
	movl	8(%esp), %eax
	addl	$8, %esp
	popl	%ebx
	ret
	.size	branchy, .-branchy
	.type	tail, @function
tail:
	jmp	stacked
	.size	tail, .-tail
	.type	pointed, @function
pointed:
	ret
	.size	pointed, .-pointed
	.type	caller, @function
caller:
	call	leaf
	call	folded
	call	stacked
	call	branchy
	call	tail
	call	pointed
	call	elsewhere
	movl	$pointed, %eax
	ret
	.size	caller, .-caller
